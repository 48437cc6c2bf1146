// Remapping the fight's keys and pad buttons over content/Settings/Input.json.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "TestNames.h"
#include "battle/controls/KeyRemap.h"
#include "engine/core/Log.h"
#include "engine/input/ControlNames.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::GamepadButton;
using engine::KeyCode;

// Loads the shipped bindings afresh on each call, so a test can change its copy freely. The axes
// and buttons are named first because the load is given those names. A file that fails to load
// gives empty bindings, which the key test catches before it goes on.
engine::InputBindings Defaults() {
  engine::ControlNames names;
  for (const char* axis : {"Horizontal", "Vertical"})
    names.AddAxis(axis);
  for (const char* button :
       {"ATK", "KI", "TELEPORT", "SPECIAL", "TRANSFORM_POWER", "BLOCK", "CHARGE", "SCREEN_TAB"})
    names.AddButton(button);
  auto loaded = engine::InputBindings::LoadFile(
      std::filesystem::path(VALDROME_CONTENT_DIR) / "Settings" / "Input.json", names);
  return loaded ? *loaded : engine::InputBindings{};
}

// Returns a reference into b, so b must outlive its use; a temporary lasts to the end of the full
// expression, which is enough inside one EXPECT_EQ. An unknown name gives one shared empty entry,
// so a comparison with real keys fails instead of crashing the test.
const engine::ButtonBindings& Button(const engine::InputBindings& b, const std::string& name) {
  for (const engine::ButtonBindings& button : b.buttons) {
    if (button.name == name) return button;
  }
  static const engine::ButtonBindings none;
  return none;
}

// One key pressed for an action, from the shipped bindings (ATK J/Keypad1, KI K/Keypad2, TELEPORT
// L/Keypad3, SPECIAL U, TRANSFORM_POWER O, BLOCK Space, CHARGE I; W A S D and the arrows move).
struct KeyCase {
  std::string name;
  std::string action;
  KeyCode key;
  bool done;
  // Empty when the key was free, already the action's own, or refused.
  std::string swappedWith;
  // Compared in order; a key just bound stands first.
  std::vector<KeyCode> actionKeys;  // the action's keys afterwards
  std::string other;                // another action to look at, and its keys afterwards
  std::vector<KeyCode> otherKeys;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class TrainingRemapKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TrainingRemapKeyTest, ConflictsAreSwappedNotDoubled) {
  const KeyCase& c = GetParam();
  engine::InputBindings bindings = Defaults();
  ASSERT_FALSE(bindings.buttons.empty());
  // Changes bindings in place, and must leave them as they were when it refuses.
  const RemapResult result = KeyRemap::BindKey(bindings, c.action, c.key);
  EXPECT_EQ(result.done, c.done);
  EXPECT_EQ(result.swappedWith, c.swappedWith);
  EXPECT_EQ(Button(bindings, c.action).keys, c.actionKeys);
  // After a swap the other action must have the key that was given up, in the place of the one it
  // lost.
  EXPECT_EQ(Button(bindings, c.other).keys, c.otherKeys);
  // Whatever happened, the result is a set of bindings the store accepts: no key does two things.
  EXPECT_TRUE(KeyRemap::Apply(Defaults(), KeyRemap::DiffFrom(bindings, Defaults())).has_value());
}

// ATK starts with J and Keypad1, KI with K and Keypad2: binding K to ATK puts K where J was and J
// where K was. BLOCK taking Keypad3 shows that the swap keeps the slot, as Space goes to
// TELEPORT's second place and not its first. Binding ATK's own Keypad1 only reorders its two keys.
// The last three cases are refused and change nothing: movement and pause keys are not given away,
// and SCREEN_TAB cannot be remapped.
INSTANTIATE_TEST_SUITE_P(Cases, TrainingRemapKeyTest,
                         ::testing::Values(KeyCase{"FreeKey",
                                                   "ATK",
                                                   KeyCode::H,
                                                   true,
                                                   "",
                                                   {KeyCode::H, KeyCode::Keypad1},
                                                   "KI",
                                                   {KeyCode::K, KeyCode::Keypad2}},
                                           KeyCase{"AnothersKeyIsSwapped",
                                                   "ATK",
                                                   KeyCode::K,
                                                   true,
                                                   "KI",
                                                   {KeyCode::K, KeyCode::Keypad1},
                                                   "KI",
                                                   {KeyCode::J, KeyCode::Keypad2}},
                                           KeyCase{"AnothersSecondKeyIsSwapped",
                                                   "BLOCK",
                                                   KeyCode::Keypad3,
                                                   true,
                                                   "TELEPORT",
                                                   {KeyCode::Keypad3, KeyCode::Keypad0},
                                                   "TELEPORT",
                                                   {KeyCode::L, KeyCode::Space}},
                                           KeyCase{"OwnSecondKeyComesFirst",
                                                   "ATK",
                                                   KeyCode::Keypad1,
                                                   true,
                                                   "",
                                                   {KeyCode::Keypad1, KeyCode::J},
                                                   "KI",
                                                   {KeyCode::K, KeyCode::Keypad2}},
                                           KeyCase{"AMovementKeyIsRefused",
                                                   "ATK",
                                                   KeyCode::W,
                                                   false,
                                                   "",
                                                   {KeyCode::J, KeyCode::Keypad1},
                                                   "KI",
                                                   {KeyCode::K, KeyCode::Keypad2}},
                                           KeyCase{"ThePauseKeyIsRefused",
                                                   "KI",
                                                   KeyCode::Escape,
                                                   false,
                                                   "",
                                                   {KeyCode::K, KeyCode::Keypad2},
                                                   "ATK",
                                                   {KeyCode::J, KeyCode::Keypad1}},
                                           KeyCase{"TheScreenTapIsNotAnAction",
                                                   "SCREEN_TAB",
                                                   KeyCode::H,
                                                   false,
                                                   "",
                                                   {KeyCode::Tab},
                                                   "ATK",
                                                   {KeyCode::J, KeyCode::Keypad1}}),
                         [](const auto& info) { return testnames::TestName(info.param.name); });

// Pad buttons swap as keys do, but only among the actions: A belongs to both TELEPORT and
// SCREEN_TAB at the start, and only TELEPORT loses it.
TEST(TrainingRemapPadTest, PadButtonsSwapAmongTheActionsAndLeaveTheScreenTapAlone) {
  engine::InputBindings bindings = Defaults();
  // CHARGE takes A from TELEPORT, which gets CHARGE's right shoulder; the screen tap keeps A.
  const RemapResult result = KeyRemap::BindPad(bindings, "CHARGE", GamepadButton::A);
  EXPECT_TRUE(result.done);
  EXPECT_EQ(result.swappedWith, "TELEPORT");
  EXPECT_EQ(Button(bindings, "CHARGE").gamepadButtons, std::vector<GamepadButton>{GamepadButton::A});
  EXPECT_EQ(Button(bindings, "TELEPORT").gamepadButtons,
            std::vector<GamepadButton>{GamepadButton::RightShoulder});
  EXPECT_EQ(Button(bindings, "SCREEN_TAB").gamepadButtons,
            (std::vector<GamepadButton>{GamepadButton::A, GamepadButton::Back}));
  // The owner lookup follows the swap: the right shoulder was CHARGE's before.
  EXPECT_EQ(KeyRemap::PadOwner(bindings, GamepadButton::RightShoulder), "TELEPORT");
  // The d-pad moves the fighter; Start pauses.
  EXPECT_FALSE(KeyRemap::BindPad(bindings, "ATK", GamepadButton::DPadUp).done);
  EXPECT_FALSE(KeyRemap::BindPad(bindings, "ATK", GamepadButton::Start).done);
  // TRANSFORM_POWER has only a trigger: a pad button is simply added.
  EXPECT_TRUE(KeyRemap::BindPad(bindings, "TRANSFORM_POWER", GamepadButton::Y).done);
  // Y was KI's pad button. TRANSFORM_POWER had none to give in return, so KI is left without one.
  EXPECT_EQ(Button(bindings, "KI").gamepadButtons, std::vector<GamepadButton>{});
}

// Stored bindings go through PlayerPrefs, so each test gets an empty data folder of its own.
class TrainingRemapStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrome-remap-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::DataFolder::SetPath(folder);
    // Comes after the folder is set, so that bindings stored elsewhere are not read.
    engine::PlayerPrefs::Reload();
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::PlayerPrefs::Reload();
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(TrainingRemapStoreTest, RemappedKeysComeBackAndResetForgetsThem) {
  // Kept unchanged as the measure: BindKey and BindPad work on the copy, and Store() and Stored()
  // are both given these defaults.
  const engine::InputBindings defaults = Defaults();
  engine::InputBindings bindings = defaults;
  KeyRemap::BindKey(bindings, "ATK", KeyCode::K);
  KeyRemap::BindPad(bindings, "BLOCK", GamepadButton::Y);
  KeyRemap::Store(bindings, defaults);
  // Makes Stored() work from what was written out, as a new start would, and not from values in
  // memory.
  engine::PlayerPrefs::Reload();
  const engine::InputBindings stored = KeyRemap::Stored(defaults);
  EXPECT_EQ(Button(stored, "ATK").keys, Button(bindings, "ATK").keys);
  // Both sides of each swap must come back, or K would be on ATK and KI at once. Here KI ends with
  // J for K, and with LeftShoulder, which BLOCK gave up for Y.
  EXPECT_EQ(Button(stored, "KI").keys, Button(bindings, "KI").keys);
  EXPECT_EQ(Button(stored, "BLOCK").gamepadButtons, Button(bindings, "BLOCK").gamepadButtons);
  EXPECT_EQ(Button(stored, "KI").gamepadButtons, std::vector<GamepadButton>{GamepadButton::LeftShoulder});
  // The defaults must be back at once, with no reload in between.
  KeyRemap::Reset();
  EXPECT_EQ(Button(KeyRemap::Stored(defaults), "ATK").keys, Button(defaults, "ATK").keys);
}

TEST_F(TrainingRemapStoreTest, DamagedStoredBindingsGiveTheDefaultsWithALogLine) {
  const engine::InputBindings defaults = Defaults();
  // In turn: JSON cut short, a key name that does not exist, an action that does not exist, and K
  // given to ATK while KI still has it. The last is well formed, but one key would do two things,
  // which is why a swap has to be stored for both actions.
  for (const char* text : {"{\"ATK\": {\"keys\": [", "{\"ATK\": {\"keys\": [\"Jay\"]}}",
                           "{\"NOPE\": {\"keys\": []}}", "{\"ATK\": {\"keys\": [\"K\"]}}"}) {
    // A warning left from the round before would hide a missing one.
    engine::Log::Clear();
    engine::PlayerPrefs::SetString(KeyRemap::kPrefsKey, text);
    EXPECT_EQ(Button(KeyRemap::Stored(defaults), "ATK").keys, Button(defaults, "ATK").keys) << text;
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "key bindings")) << text;
  }
}

}  // namespace
