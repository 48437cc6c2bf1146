/*
 * Checks the path from a JSON binding file to axis values: the dead zone arithmetic first, then
 * parsed bindings driving a kit, then the errors that parsing and loading give. The fixture joins
 * an Input and a TouchControls through a BindingSource, so a test feeds raw events, steps one
 * frame and reads the named axis. Names must be registered before the JSON is parsed, because the
 * parser checks axis and button names against them. The error tests need no kit and call
 * InputBindings directly.
 */
#include "engine/input/BindingSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/DeadZone.h"
#include "engine/input/TouchControls.h"
#include "input/KitNames.h"

namespace engine {
namespace {

TEST(DeadZone, RescalesPastTheZone) {
  struct Case {
    float value, zone, expected;
  };
  const Case cases[] = {
      {0.1f, 0.2f, 0.0f},   {0.2f, 0.2f, 0.0f}, {0.21f, 0.2f, 0.0125f}, {0.6f, 0.2f, 0.5f},
      {-0.6f, 0.2f, -0.5f}, {1.0f, 0.2f, 1.0f}, {0.3f, 0.0f, 0.3f},     {0.5f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ApplyDeadZone(c.value, c.zone), c.expected, 1e-5f) << c.value << " in zone " << c.zone;
  }
}

TEST(DeadZone, StickZoneIsRadial) {
  // 0.15 on both axes is inside a 0.2 zone on each axis but outside it as a distance.
  const Vector2 diagonal = ApplyRadialDeadZone({0.15f, 0.15f}, 0.2f);
  // The length of (0.15, 0.15) is about 0.212, just past 0.2, so a small push must remain.
  EXPECT_GT(diagonal.x, 0.0f);
  EXPECT_NEAR(diagonal.x, diagonal.y, 1e-6f);
  EXPECT_EQ(ApplyRadialDeadZone({0.1f, 0.1f}, 0.2f), Vector2(0.0f, 0.0f));
  // This vector has length 1, so rescaling must leave both its size and its direction as they
  // were.
  const Vector2 rim = ApplyRadialDeadZone({0.6f, -0.8f}, 0.2f);
  EXPECT_NEAR(rim.x, 0.6f, 1e-5f);
  EXPECT_NEAR(rim.y, -0.8f, 1e-5f);
}

// Input is declared before controls, so it is destroyed after the kit whose source reads from it.
class Bindings : public ::testing::Test {
 protected:
  void Use(const char* json) {
    // Parsing looks names up in controls.names(), so with this call after it "Horizontal" would be
    // refused as unknown.
    controls.RegisterNames(KitNames());
    std::string error;
    auto bindings =
        InputBindings::FromJson(nlohmann::json::parse(json), "test.json", controls.names(), &error);
    // A failed ASSERT returns from Use, which keeps the empty optional from being dereferenced
    // below. The macro needs a function that returns void.
    ASSERT_TRUE(bindings.has_value()) << error;
    controls.AddSource<BindingSource>(input, std::move(*bindings));
    input.BeginFrame();
  }
  void Step() {
    // The kit must read the events before BeginFrame starts the next frame and drops this frame's
    // presses and releases.
    controls.Update();
    input.BeginFrame();
  }

  Input input;
  TouchControls controls;
};

// The file-wide zone of 0.25 applies to LeftX, while RightY overrides it with its own 0.5. LeftX
// at 0.625 gives 0.375 / 0.75 = 0.5. RightY at 0.75 gives 0.25 / 0.5 = 0.5, which the inversion
// turns into -0.5.
TEST_F(Bindings, GamepadStickUsesTheDeadZoneFromTheFile) {
  Use(R"({"gamepadDeadZone": 0.25,
          "axes": {"Horizontal": {"gamepadAxes": [{"axis": "LeftX"}]},
                   "Vertical": {"gamepadAxes": [{"axis": "RightY", "invert": true, "deadZone": 0.5}]}}})");
  struct Case {
    float leftX, rightY, horizontal, vertical;
  };
  const Case cases[] = {
      {0.2f, 0.0f, 0.0f, 0.0f},    // inside the zone
      {0.251f, 0.0f, 0.0f, 0.0f},  // just past the zone reads about zero
      {0.625f, 0.0f, 0.5f, 0.0f},  // halfway through the rest of the travel
      {-1.0f, 0.0f, -1.0f, 0.0f},  // full push
      {0.0f, 0.75f, 0.0f, -0.5f},  // own zone 0.5, inverted
  };
  for (const Case& c : cases) {
    // The bindings name no pad, so input from pad 2 has to reach the axes as well.
    input.OnGamepadAxis(2, GamepadAxis::LeftX, c.leftX);
    input.OnGamepadAxis(2, GamepadAxis::RightY, c.rightY);
    Step();
    // The tolerance is wide enough for the 0.251 case, which really reads 0.001 / 0.75, about
    // 0.0013.
    EXPECT_NEAR(controls.GetAxis("Horizontal"), c.horizontal, 2e-3f) << "leftX " << c.leftX;
    EXPECT_NEAR(controls.GetAxis("Vertical"), c.vertical, 2e-3f) << "rightY " << c.rightY;
  }
}

TEST_F(Bindings, KeysAndPadButtonsDriveAxes) {
  Use(R"({"axes": {"Horizontal": {"keys": [{"negative": "A", "positive": "D"}],
                                  "gamepadButtons": [{"negative": "DPadLeft", "positive": "DPadRight"}],
                                  "gamepadAxes": [{"axis": "LeftX"}]}}})");
  input.OnKey(KeyCode::D, true);
  Step();
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), 1.0f);
  input.OnKey(KeyCode::A, true);
  Step();
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), 0.0f) << "both ways at once cancel";
  input.OnKey(KeyCode::A, false);
  input.OnKey(KeyCode::D, false);
  // The d-pad gives a full -1. The stick pushes the other way with at most 0.6, since a dead zone
  // can only shrink it, so the larger magnitude wins and the two are not added.
  input.OnGamepadButton(0, GamepadButton::DPadLeft, true);
  input.OnGamepadAxis(0, GamepadAxis::LeftX, 0.6f);
  Step();
  EXPECT_FLOAT_EQ(controls.GetAxis("Horizontal"), -1.0f) << "the d-pad outweighs a half-pushed stick";
}

TEST(BindingsFile, ErrorsNameTheFileAndTheKey) {
  struct Case {
    const char* json;
    // A part of the message that must appear; the file name is checked separately for every case.
    const char* error;
  };
  const Case cases[] = {
      {R"({"buttons": {"ATK": {"keys": ["J", "Jay"]}}})",
       "test.json: buttons.ATK.keys[1]: unknown key 'Jay'"},
      {R"({"buttons": {"ATK": {"gamepadButtons": ["Z"]}}})",
       "buttons.ATK.gamepadButtons[0]: unknown gamepad button"},
      {R"({"buttons": {"JUMP": {"keys": ["J"]}}})", "buttons.JUMP: unknown button name"},
      {R"({"buttons": {"ATK": {"key": ["J"]}}})", "buttons.ATK.key: unknown key"},
      {R"({"buttons": {"ATK": {"keys": "J"}}})", "buttons.ATK.keys: expected an array"},
      {R"({"buttons": {"CHARGE": {"gamepadAxes": [{"axis": "TriggerRight", "threshold": 0}]}}})",
       "buttons.CHARGE.gamepadAxes[0].threshold"},
      {R"({"axes": {"Sideways": {}}})", "axes.Sideways: unknown axis name"},
      {R"({"axes": {"Horizontal": {"keys": [{}]}}})", "axes.Horizontal.keys[0]: needs"},
      {R"({"axes": {"Horizontal": {"keys": [{"positive": 4}]}}})",
       "axes.Horizontal.keys[0].positive: expected"},
      {R"({"axes": {"Horizontal": {"gamepadAxes": [{"axis": "LeftZ"}]}}})",
       "axes.Horizontal.gamepadAxes[0].axis: unknown gamepad axis 'LeftZ'"},
      {R"({"axes": {"Horizontal": {"gamepadAxes": [{"invert": true}]}}})",
       "axes.Horizontal.gamepadAxes[0]: needs 'axis'"},
      {R"({"axes": {"Vertical": {"gamepadAxes": [{"axis": "LeftY", "invert": "yes"}]}}})",
       "axes.Vertical.gamepadAxes[0].invert"},
      {R"({"gamepadDeadZone": 1.5})", "gamepadDeadZone: 1.5 is outside"},
      {R"({"deadzone": 0.2})", "deadzone: unknown key"},
      {R"([])", "test.json: (root): expected an object"},
  };
  const ControlNames names = KitNames();
  for (const Case& c : cases) {
    // Clearing per case means the log check below cannot be met by a message from an earlier case.
    Log::Clear();
    std::string error;
    EXPECT_FALSE(
        InputBindings::FromJson(nlohmann::json::parse(c.json), "test.json", names, &error).has_value())
        << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n gave: " << error;
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    EXPECT_TRUE(Log::Contains(LogLevel::Error, error)) << "the error is logged too";
  }
}

TEST(BindingsFile, UnreadableFilesAreReported) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "valdrome_input_bindings_test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path broken = dir / "Broken.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // LoadFile opens it.
  std::ofstream(broken) << "{ \"buttons\": ";
  // An empty set of names is enough, since both loads fail before a binding name could be looked
  // up.
  ControlNames names;
  std::string error;
  EXPECT_FALSE(InputBindings::LoadFile(broken, names, &error).has_value());
  EXPECT_NE(error.find(broken.string() + ": (root): not valid JSON"), std::string::npos) << error;
  EXPECT_FALSE(InputBindings::LoadFile(dir / "Missing.json", names, &error).has_value());
  EXPECT_NE(error.find("Missing.json: cannot open"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
