/*
 * Checks TouchControls, the kit that merges several sources into one frame of named axes and
 * buttons. Each Update polls the sources; the readers then see held as true if any source holds
 * the button, down when a source starts a press, and an axis as the value of largest magnitude.
 * The Kit helper wires up bindings, a script and a widget, so a test presses something, calls Step
 * and reads the result. Further tests cover unknown names, names added late, removed sources,
 * recording and replay, and the shared current kit.
 */
#include "engine/input/TouchControls.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/BindingSource.h"
#include "engine/input/Input.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/ReplaySource.h"
#include "engine/input/WidgetSource.h"
#include "input/KitNames.h"

namespace engine {
namespace {

// Bindings small enough to read at a glance; the shipped file is tested on its own.
const char* kTestBindings = R"({
  "gamepadDeadZone": 0.2,
  "axes": {
    "Horizontal": {"keys": [{"negative": "A", "positive": "D"}], "gamepadAxes": [{"axis": "LeftX"}]},
    "Vertical": {"keys": [{"negative": "S", "positive": "W"}], "gamepadAxes": [{"axis": "LeftY"}]}
  },
  "buttons": {
    "ATK": {"keys": ["J"], "gamepadButtons": ["X"]},
    "BLOCK": {"keys": ["Space"], "gamepadButtons": ["LeftShoulder"]},
    "TRANSFORM_POWER": {"gamepadAxes": [{"axis": "TriggerRight", "threshold": 0.6}]}
  }
})";

// A kit fed by bindings over an Input, a script and an on-screen widget, stepped one frame at a time.
class Kit {
 public:
  // Names come first because FromJson checks the bindings against them. The check is an EXPECT
  // because GoogleTest's ASSERT macros cannot be used in a constructor.
  Kit() {
    controls.RegisterNames(KitNames());
    std::string error;
    auto bindings =
        InputBindings::FromJson(nlohmann::json::parse(kTestBindings), "test", controls.names(), &error);
    EXPECT_TRUE(bindings.has_value()) << error;
    // The kit keeps the source it creates and hands back a reference; keys, script and widget just
    // point at those sources.
    keys = &controls.AddSource<BindingSource>(input, std::move(*bindings));
    script = &controls.AddSource<ProgrammableSource>();
    widget = &controls.AddSource<WidgetSource>("Horizontal", "Vertical", 0.1f);
    input.BeginFrame();
  }

  // Ends the current frame (kit update) and opens the next one for events.
  void Step() {
    // Update has to read the current frame before BeginFrame clears its edges; swapped, a tap
    // within one frame would never reach the kit.
    controls.Update();
    input.BeginFrame();
  }

  // Declared ahead of controls so that it outlives the binding source that reads it.
  Input input;
  TouchControls controls;
  BindingSource* keys = nullptr;
  ProgrammableSource* script = nullptr;
  WidgetSource* widget = nullptr;
};

// One way of holding a button, as a pair of actions, so the same frame-by-frame checks can run
// against every kind of source.
struct PressWay {
  std::string name;
  // Has to be a button that the press action really reaches, either through kTestBindings or by
  // name on the script or widget.
  std::string button;
  std::function<void(Kit&)> press;
  std::function<void(Kit&)> release;
};

// Makes failures show the name; the std::function members have no readable form.
void PrintTo(const PressWay& way, std::ostream* os) {
  *os << way.name;
}

// The trigger case works through the threshold of 0.6 in kTestBindings: 0.9 lies above it and
// counts as held, 0.1 lies below and counts as released.
std::vector<PressWay> PressWays() {
  return {
      {"Key", "ATK", [](Kit& k) { k.input.OnKey(KeyCode::J, true); },
       [](Kit& k) { k.input.OnKey(KeyCode::J, false); }},
      {"GamepadButton", "ATK", [](Kit& k) { k.input.OnGamepadButton(0, GamepadButton::X, true); },
       [](Kit& k) { k.input.OnGamepadButton(0, GamepadButton::X, false); }},
      {"GamepadTrigger", "TRANSFORM_POWER",
       [](Kit& k) { k.input.OnGamepadAxis(0, GamepadAxis::TriggerRight, 0.9f); },
       [](Kit& k) { k.input.OnGamepadAxis(0, GamepadAxis::TriggerRight, 0.1f); }},
      {"Programmable", "KI", [](Kit& k) { k.script->Press("KI"); }, [](Kit& k) { k.script->Release("KI"); }},
      {"Widget", "SPECIAL", [](Kit& k) { k.widget->SetButtonHeld("SPECIAL", true); },
       [](Kit& k) { k.widget->SetButtonHeld("SPECIAL", false); }},
  };
}

// An analogue trigger is sampled once per frame, so it cannot tap inside one.
std::vector<PressWay> DigitalPressWays() {
  std::vector<PressWay> ways = PressWays();
  std::erase_if(ways, [](const PressWay& w) { return w.name == "GamepadTrigger"; });
  return ways;
}

class TouchControlsPress : public ::testing::TestWithParam<PressWay> {};
// A second suite is needed because it runs on a shorter list of ways than TouchControlsPress.
class TouchControlsTap : public ::testing::TestWithParam<PressWay> {};

// Holding a button must give one down edge, however often the source repeats the press, and a
// press after a release must give another.
TEST_P(TouchControlsPress, DownOnExactlyOneFramePerPress) {
  const PressWay& way = GetParam();
  Kit kit;
  std::vector<bool> downs;
  std::vector<bool> helds;
  // Steps first and reads afterwards, so each entry is the result of the events fed since the
  // previous call.
  auto record = [&] {
    kit.Step();
    downs.push_back(kit.controls.GetButtonDown(way.button));
    helds.push_back(kit.controls.GetButton(way.button));
  };
  record();  // idle
  way.press(kit);
  record();
  for (int i = 0; i < 3; ++i) {
    way.press(kit);  // pressing again while held (auto-repeat, widget re-sending) is no new press
    record();
  }
  way.release(kit);
  record();
  record();
  way.press(kit);
  record();
  // The eight entries are idle, press, three repeats, release, idle and the second press. Down is
  // true at entries 1 and 7, while held runs from 1 to 4 and returns at 7.
  EXPECT_EQ(downs, (std::vector<bool>{false, true, false, false, false, false, false, true}));
  EXPECT_EQ(helds, (std::vector<bool>{false, true, true, true, true, false, false, true}));
}

// The release has already happened when the kit polls, so the button is not held; the press must
// survive as a down edge all the same.
TEST_P(TouchControlsTap, TapShorterThanAFrameGivesOneDown) {
  const PressWay& way = GetParam();
  Kit kit;
  way.press(kit);
  way.release(kit);
  kit.Step();
  EXPECT_TRUE(kit.controls.GetButtonDown(way.button));
  EXPECT_FALSE(kit.controls.GetButton(way.button));
  kit.Step();
  EXPECT_FALSE(kit.controls.GetButtonDown(way.button));
}

INSTANTIATE_TEST_SUITE_P(Sources, TouchControlsPress, ::testing::ValuesIn(PressWays()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Sources, TouchControlsTap, ::testing::ValuesIn(DigitalPressWays()),
                         [](const auto& info) { return info.param.name; });

// Unlike Press followed by Release within a frame, Tap keeps the button held on the frame that
// sees it and lets go by itself on the next.
TEST(TouchControls, ProgrammableTapHoldsForExactlyOneFrame) {
  Kit kit;
  kit.script->Tap("TELEPORT");
  kit.Step();
  EXPECT_TRUE(kit.controls.GetButtonDown("TELEPORT"));
  EXPECT_TRUE(kit.controls.GetButton("TELEPORT"));
  kit.Step();
  EXPECT_FALSE(kit.controls.GetButtonDown("TELEPORT"));
  EXPECT_FALSE(kit.controls.GetButton("TELEPORT"));
}

TEST(TouchControls, TwoSourcesHoldingAndOneReleasing) {
  Kit kit;
  kit.input.OnKey(KeyCode::Space, true);
  kit.Step();
  EXPECT_TRUE(kit.controls.GetButtonDown("BLOCK"));

  kit.widget->SetButtonHeld("BLOCK", true);  // a second source joins: its own press is seen once
  kit.Step();
  EXPECT_TRUE(kit.controls.GetButton("BLOCK"));
  // Down is true although the key already held BLOCK, because each source's press counts on its
  // own. Held stays true as long as one of the two holds on.
  EXPECT_TRUE(kit.controls.GetButtonDown("BLOCK"));
  kit.Step();
  EXPECT_FALSE(kit.controls.GetButtonDown("BLOCK"));

  kit.input.OnKey(KeyCode::Space, false);
  kit.Step();
  EXPECT_TRUE(kit.controls.GetButton("BLOCK")) << "the widget still holds it";
  // One source letting go is not a press by the other, so no edge may appear here.
  EXPECT_FALSE(kit.controls.GetButtonDown("BLOCK"));

  kit.widget->SetButtonHeld("BLOCK", false);
  kit.Step();
  EXPECT_FALSE(kit.controls.GetButton("BLOCK"));
  EXPECT_FALSE(kit.controls.GetButtonDown("BLOCK"));
}

// A source that only says what it holds, as the ControlSource contract allows.
class HeldOnlySource : public ControlSource {
 public:
  // Sets held on every poll and leaves down alone, so the kit itself has to work out the press
  // from the change between frames.
  void Poll(const ControlNames& names, ControlFrame& out) override {
    out.SetHeld(names.Button("BLOCK"), held);
  }
  bool held = false;
};

TEST(TouchControls, SourcesReportingOnlyHeldStillGiveOneDownPerPress) {
  Kit kit;
  HeldOnlySource& plain = kit.controls.AddSource<HeldOnlySource>();
  kit.script->Press("BLOCK");
  kit.Step();
  plain.held = true;  // joins while the script holds BLOCK
  kit.Step();
  // The script has held BLOCK since the first step, so comparing the merged held state would show
  // no change. The edge appears because the kit compares each source with its own last frame.
  EXPECT_TRUE(kit.controls.GetButtonDown("BLOCK"));
  kit.Step();
  EXPECT_FALSE(kit.controls.GetButtonDown("BLOCK"));
  EXPECT_TRUE(kit.controls.GetButton("BLOCK"));
}

TEST(TouchControls, AxesTakeTheLargestMagnitudeAcrossSources) {
  struct Case {
    float stickX;
    bool keyLeft;
    float scriptX;
    float expected;
  };
  const Case cases[] = {
      {0.0f, false, 0.0f, 0.0f},   {0.5f, false, -0.3f, 0.5f},  {0.5f, true, 0.0f, -1.0f},
      {0.0f, false, -0.6f, -0.6f}, {0.8f, false, -0.9f, -0.9f},
  };
  for (const Case& c : cases) {
    // A fresh kit per case, so no key or stick position carries over from the one before.
    Kit kit;
    // The widget dead zone is 0.1 of the radius: a push of s reads (s - 0.1) / 0.9.
    kit.widget->SetStick({c.stickX == 0.0f ? 0.0f : 0.1f + 0.9f * c.stickX, 0.0f});
    kit.script->SetAxis("Horizontal", c.scriptX);
    if (c.keyLeft) kit.input.OnKey(KeyCode::A, true);
    kit.Step();
    EXPECT_NEAR(kit.controls.GetAxis("Horizontal"), c.expected, 1e-5f)
        << "stick " << c.stickX << " key " << c.keyLeft << " script " << c.scriptX;
  }
}

// The zone is measured on the distance from the centre: (0.05, 0.05) is about 0.07 away and reads
// as zero. At 0.55 the result is 0.45 / 0.9 = 0.5. A knob dragged to -3 is limited to the rim, and
// one at (0.6, 0.8) has length 1 and passes through unchanged.
TEST(TouchControls, WidgetStickHasADeadZone) {
  struct Case {
    Vector2 knob;
    Vector2 expected;
  };
  const Case cases[] = {
      {{0.05f, 0.05f}, {0.0f, 0.0f}},  // inside the 0.1 zone
      {{0.0f, 0.55f}, {0.0f, 0.5f}},   // halfway past the zone
      {{0.0f, -3.0f}, {0.0f, -1.0f}},  // dragged beyond the rim
      {{0.6f, 0.8f}, {0.6f, 0.8f}},    // at the rim, any direction
  };
  for (const Case& c : cases) {
    Kit kit;
    kit.widget->SetStick(c.knob);
    kit.Step();
    EXPECT_NEAR(kit.controls.GetAxis("Horizontal"), c.expected.x, 1e-5f) << c.knob.x << "," << c.knob.y;
    EXPECT_NEAR(kit.controls.GetAxis("Vertical"), c.expected.y, 1e-5f) << c.knob.x << "," << c.knob.y;
  }
}

// Readers run every frame, so a misspelt name must not fill the log: six lookups of JUMP give one
// warning. Reading an unknown name still returns 0 or false.
TEST(TouchControls, UnknownNamesReadNothingAndWarnOnce) {
  Log::Clear();
  TouchControls controls;
  controls.Update();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(controls.GetAxis("Sideways"), 0.0f);
    EXPECT_FALSE(controls.GetButton("JUMP"));
    EXPECT_FALSE(controls.GetButtonDown("JUMP"));
    EXPECT_FALSE(controls.GetButton("Horizontal")) << "an axis name is not a button";
  }
  std::size_t sideways = 0, jump = 0;
  for (const LogEntry& e : Log::Entries()) {
    if (e.level != LogLevel::Warning) continue;
    // Adds 1 for a matching message and 0 otherwise. The quotes are part of the search, so a
    // longer name that merely contains this one does not count.
    sideways += e.message.find("'Sideways'") != std::string::npos;
    jump += e.message.find("'JUMP'") != std::string::npos;
  }
  EXPECT_EQ(sideways, 1u);
  EXPECT_EQ(jump, 1u);
}

TEST(TouchControls, ANewKitKnowsNoNames) {
  TouchControls controls;
  EXPECT_TRUE(controls.names().axes().empty());
  EXPECT_TRUE(controls.names().buttons().empty());
}

TEST(TouchControls, ExtraNamesWorkOnceRegistered) {
  Log::Clear();
  TouchControls controls;
  controls.RegisterNames(KitNames());
  ProgrammableSource& script = controls.AddSource<ProgrammableSource>();
  // Pressed before the name exists. The script keeps the press, so it takes effect once DODGE is
  // registered, without pressing again.
  script.Press("DODGE");
  controls.Update();
  EXPECT_FALSE(controls.GetButtonDown("DODGE"));
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "'DODGE'"));

  controls.RegisterButton("DODGE");
  controls.Update();
  EXPECT_TRUE(controls.GetButton("DODGE"));
  // The kit had no slot for DODGE before, so this is the first frame it sees it held, and that
  // counts as a press.
  EXPECT_TRUE(controls.GetButtonDown("DODGE")) << "first seen held by the kit";
  controls.Update();
  EXPECT_FALSE(controls.GetButtonDown("DODGE"));
  EXPECT_EQ(controls.names().Button("ATK"), 0) << "earlier names keep their places";
  // KitNames registers eight buttons at indices 0 to 7, so the next one gets 8. Frames address
  // buttons by index, which is why adding a name must not shift the others.
  EXPECT_EQ(controls.names().Button("DODGE"), 8);
}

TEST(TouchControls, RemovingASourceLetsGoOfItsButtons) {
  Kit kit;
  kit.script->Press("CHARGE");
  kit.Step();
  ASSERT_TRUE(kit.controls.GetButton("CHARGE"));
  EXPECT_TRUE(kit.controls.RemoveSource(*kit.script));
  EXPECT_FALSE(kit.controls.RemoveSource(*kit.script));
  // Removal shows in the merged frame after the next Update, so a step is needed before reading.
  kit.Step();
  EXPECT_FALSE(kit.controls.GetButton("CHARGE"));
  // The kit starts with three sources, and the script is gone.
  EXPECT_EQ(kit.controls.sourceCount(), 2u);
}

// Records each merged frame as text, reads the text into a second kit with the same names and
// expects the same text from every replayed frame. The steps cover keys, a widget stick, a script
// tap and a tap within one frame, where down is set without held.
TEST(TouchControls, RecordedFramesReplayIdentically) {
  Kit live;
  std::vector<std::string> recording;
  auto step = [&] {
    live.Step();
    recording.push_back(live.controls.frame().ToString(live.controls.names()));
  };
  live.input.OnKey(KeyCode::D, true);
  live.input.OnKey(KeyCode::J, true);
  step();
  live.widget->SetStick({0.0f, 0.7f});
  live.script->Tap("KI");
  step();
  live.input.OnKey(KeyCode::J, false);
  live.input.OnKey(KeyCode::J, true);
  live.input.OnKey(KeyCode::J, false);  // a tap inside one frame
  step();
  live.input.OnKey(KeyCode::D, false);
  live.widget->ReleaseAll();
  step();

  TouchControls replayed;
  replayed.RegisterNames(KitNames());
  std::vector<ControlFrame> frames;
  for (const std::string& line : recording) {
    std::string error;
    auto frame = ControlFrame::FromString(line, replayed.names(), &error);
    // The frame is dereferenced next, so a line that does not parse has to end the test.
    ASSERT_TRUE(frame.has_value()) << error;
    frames.push_back(*frame);
  }
  ReplaySource& replay = replayed.AddSource<ReplaySource>(frames);
  for (const std::string& line : recording) {
    replayed.Update();
    EXPECT_EQ(replayed.frame().ToString(replayed.names()), line);
  }
  // The source counts as finished once its last frame has been polled, before any further Update.
  EXPECT_TRUE(replay.finished());
  replayed.Update();
  EXPECT_EQ(replayed.frame(), ControlFrame(replayed.names())) << "idle after the end";
}

TEST(TouchControls, CurrentFallsBackToAnIdleKit) {
  Log::Clear();
  TouchControls::SetCurrent(nullptr);
  EXPECT_FALSE(TouchControls::Current().GetButton("ATK"));
  EXPECT_FLOAT_EQ(TouchControls::Current().GetAxis("Horizontal"), 0.0f);
  // Relies on Log::Clear at the top, as the count covers every warning in the log.
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0u) << "the idle kit knows no names and warns about none";
  TouchControls controls;
  controls.RegisterButton("ATK");
  controls.AddSource<ProgrammableSource>().Press("ATK");
  controls.Update();
  TouchControls::SetCurrent(&controls);
  EXPECT_TRUE(TouchControls::Current().GetButtonDown("ATK"));
  // controls is a local, so the published pointer must not outlast this test.
  TouchControls::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
