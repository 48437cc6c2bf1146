// The game's names come from its settings at boot: the control kit in the order recordings index
// it, the sorting layers, the palette slots; a broken settings file stops the boot with the file
// and the key named.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/BindingSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Palette.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/Resources.h"
#include "fighters/ButtonNames.h"
#include "flow/GameBoot.h"

namespace {

namespace fs = std::filesystem;

// Checks the names the game registers at boot, first with the shipped settings and then with
// copies that have one broken file. PrepareContent reads a content root and fills the vocabulary
// that the later calls use, so every test calls it first; RegisterControls then hands the control
// names to a TouchControls kit. The shipped-content tests compare those names with the constants,
// the palettes and the bindings file, and finally drive real key events through the kit. The
// parameterised test expects PrepareContent to fail, with an error that locates the fault. The
// vocabulary and the resource root outlive a test, so teardown puts both back.
const fs::path kContent = VALDROME_CONTENT_DIR;

class GameVocabularyTest : public ::testing::Test {
 protected:
  // Both are process-wide: without this a test would start with names, or a root folder, left by
  // the one before it.
  void TearDown() override {
    game_boot::ForgetGameWide();
    engine::Resources::SetRoot(kContent);
  }
};

// Vector equality checks the order as well as the names. Recordings index controls by position, so
// swapping two entries in the settings fails here even though every name is still present.
TEST_F(GameVocabularyTest, TheShippedSettingsRegisterTheControlsInRecordingOrder) {
  ASSERT_TRUE(game_boot::PrepareContent(kContent));
  engine::TouchControls kit;
  game_boot::RegisterControls(kit);
  EXPECT_EQ(kit.names().axes(),
            (std::vector<std::string>{std::string(kAxisHorizontal), std::string(kAxisVertical)}));
  EXPECT_EQ(kit.names().buttons(),
            (std::vector<std::string>{std::string(kButtonAtk), std::string(kButtonKi),
                                      std::string(kButtonTeleport), std::string(kButtonTransformPower),
                                      std::string(kButtonSpecial), std::string(kButtonBlock),
                                      std::string(kButtonCharge), std::string(kButtonScreenTab)}));
  EXPECT_EQ(
      engine::SortingLayers::Names(),
      (std::vector<std::string>{"Background", "Default", "Stage", "Shadow", "Fighter", "FX", "Foreground"}));
}

TEST_F(GameVocabularyTest, EveryShippedFighterPaletteFillsTheRegisteredSlots) {
  ASSERT_TRUE(game_boot::PrepareContent(kContent));
  const std::vector<std::string>& slots = game_boot::Vocabulary().paletteSlots;
  // With no registered slots nothing could be missing, and the loop below would pass for any
  // palette.
  ASSERT_FALSE(slots.empty());
  int palettes = 0;
  for (const auto& entry : fs::directory_iterator(kContent / "Art" / "Palettes")) {
    const engine::Palette palette = engine::LoadPaletteFile(entry.path());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // slots that are missing.
    EXPECT_EQ(engine::MissingSlots(palette, slots), std::vector<std::string>{}) << entry.path();
    ++palettes;
  }
  // Guards against an empty folder, where the loop would check nothing and still pass.
  EXPECT_GT(palettes, 0);
}

TEST_F(GameVocabularyTest, TheShippedBindingsBindEveryRegisteredName) {
  ASSERT_TRUE(game_boot::PrepareContent(kContent));
  const engine::ControlNames& names = game_boot::Vocabulary().controls;
  std::string error;
  const auto bindings = engine::InputBindings::LoadFile(kContent / "Settings" / "Input.json", names, &error);
  ASSERT_TRUE(bindings.has_value()) << error;
  for (const std::string& axis : names.axes()) {
    bool bound = false;
    for (const engine::AxisBindings& a : bindings->axes) {
      // The keys and the stick must sit in the same entry; an axis with only one of the two counts
      // as unbound.
      bound = bound || (a.name == axis && !a.keys.empty() && !a.gamepadAxes.empty());
    }
    EXPECT_TRUE(bound) << axis << " has keys and a stick";
  }
  for (const std::string& button : names.buttons()) {
    bool bound = false;
    for (const engine::ButtonBindings& b : bindings->buttons) {
      // A pad control may be a button or an axis, so a button bound to an analogue control also
      // passes. The key is required in either case.
      bound = bound ||
              (b.name == button && !b.keys.empty() && (!b.gamepadButtons.empty() || !b.gamepadAxes.empty()));
    }
    EXPECT_TRUE(bound) << button << " has a key and a pad control";
  }
}

TEST_F(GameVocabularyTest, TheShippedDesktopKeysReachTheKit) {
  ASSERT_TRUE(game_boot::PrepareContent(kContent));
  engine::Input input;
  engine::TouchControls controls;
  game_boot::RegisterControls(controls);
  auto bindings = engine::InputBindings::LoadFile(kContent / "Settings" / "Input.json", controls.names());
  ASSERT_TRUE(bindings.has_value());
  // The bindings are moved into the source, so the local must not be read after this line.
  controls.AddSource<engine::BindingSource>(input, std::move(*bindings));
  struct Case {
    engine::KeyCode key;
    std::string_view button;
  };
  // Covers seven of the eight registered buttons; kButtonScreenTab has no case here.
  const Case cases[] = {{engine::KeyCode::J, kButtonAtk},           {engine::KeyCode::K, kButtonKi},
                        {engine::KeyCode::L, kButtonTeleport},      {engine::KeyCode::Space, kButtonBlock},
                        {engine::KeyCode::I, kButtonCharge},        {engine::KeyCode::U, kButtonSpecial},
                        {engine::KeyCode::O, kButtonTransformPower}};
  for (const Case& c : cases) {
    // The order matters: BeginFrame clears the last frame's edges, OnKey records the new one, and
    // Update lets the kit read it. BeginFrame after OnKey would wipe the press before the kit saw
    // it.
    input.BeginFrame();
    input.OnKey(c.key, true);
    controls.Update();
    EXPECT_TRUE(controls.GetButtonDown(c.button)) << c.button;
    // Releases the key in a frame of its own, so the next case starts with nothing held.
    input.BeginFrame();
    input.OnKey(c.key, false);
    controls.Update();
  }
  // Both keys go down in one frame to show that the axes are read independently: left gives -1 on
  // the horizontal axis while W gives +1 on the vertical.
  input.BeginFrame();
  input.OnKey(engine::KeyCode::LeftArrow, true);
  input.OnKey(engine::KeyCode::W, true);
  controls.Update();
  EXPECT_FLOAT_EQ(controls.GetAxis(kAxisHorizontal), -1.0f);
  EXPECT_FLOAT_EQ(controls.GetAxis(kAxisVertical), 1.0f);
}

struct BadSettings {
  const char* name;
  const char* file;  // under Settings/
  const char* json;  // null: the file is missing
  const char* error;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadSettings& c, std::ostream* os) {
  *os << c.name;
}

// A copy of the shipped settings with one file replaced.
class BadSettingsTest : public GameVocabularyTest, public ::testing::WithParamInterface<BadSettings> {
 protected:
  // Builds a folder of its own for each case, named after the case, so that the shipped content is
  // never written to.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("valdrome_vocabulary_" + std::string(GetParam().name));
    // A folder left by an interrupted run would make copy_file fail, since it refuses to overwrite
    // an existing file.
    fs::remove_all(dir);
    fs::create_directories(dir / "Settings");
    for (const char* file : {"Controls.json", "SortingLayers.json", "FighterPalette.json"})
      fs::copy_file(kContent / "Settings" / file, dir / "Settings" / file);
    const fs::path bad = dir / "Settings" / GetParam().file;
    // Removing the good copy first serves both kinds of case: with a null json the file simply
    // stays missing.
    fs::remove(bad);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the boot reads the file.
    if (GetParam().json != nullptr) std::ofstream(bad) << GetParam().json;
  }
  // The base goes first so that the resource root points back at the shipped content before the
  // folder is deleted.
  void TearDown() override {
    GameVocabularyTest::TearDown();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_P(BadSettingsTest, StopsTheBootNamingTheFileAndTheKey) {
  const BadSettings& c = GetParam();
  std::string error;
  EXPECT_FALSE(game_boot::PrepareContent(dir, &error));
  // Going through fs::path gives the separator of the platform, which the error text is expected
  // to use too.
  EXPECT_NE(error.find((fs::path("Settings") / c.file).string()), std::string::npos) << error;
  EXPECT_NE(error.find(c.error), std::string::npos) << error;
  // A failed boot must leave nothing registered. This matters most when SortingLayers.json or
  // FighterPalette.json is the broken file, because Controls.json is then valid and its buttons
  // could have been kept.
  EXPECT_TRUE(game_boot::Vocabulary().controls.buttons().empty());
}

// Each error starts with the path of the faulty value, and list positions count from zero: in ATK,
// KI, ATK the repeat is the third entry, hence /buttons/2. The last argument turns the case name
// into the test name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsTest,
    ::testing::Values(
        BadSettings{"MissingKey", "Controls.json", R"({"axes": ["Horizontal"]})",
                    "/buttons: missing required key"},
        BadSettings{"NotAList", "Controls.json", R"({"axes": [], "buttons": "ATK"})",
                    "/buttons: expected an array of button names"},
        BadSettings{"NotAName", "Controls.json", R"({"axes": [1], "buttons": []})",
                    "/axes/0: expected a name"},
        BadSettings{"Twice", "Controls.json", R"({"axes": [], "buttons": ["ATK", "KI", "ATK"]})",
                    "/buttons/2: 'ATK' is listed twice"},
        BadSettings{"UnknownKey", "SortingLayers.json", R"({"layer": ["Default"]})", "/layer: unknown key"},
        BadSettings{"SlotsNotAList", "FighterPalette.json", R"({"slots": {"skin": 1}})",
                    "/slots: expected an array of palette slot names"},
        BadSettings{"Missing", "SortingLayers.json", nullptr, "file not found"}),
    [](const ::testing::TestParamInfo<BadSettings>& info) { return std::string(info.param.name); });

}  // namespace
