// The controls screen driven by keys alone and by a pad alone: focus reaches every button of both
// pages, the back key closes the screen, and while an action waits for its new key the menu keys
// are that key (Escape excepted: it leaves the waiting without a change).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../MenusTestKit.h"
#include "battle/controls/KeyRemap.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "flow/GameBoot.h"
#include "flow/controls/ControlsSetup.h"
#include "flow/menus/SettingView.h"

namespace {

using engine::GamepadButton;
using engine::KeyCode;

// One device's four steps: up, down, left, right.
struct Device {
  const char* name;
  bool pad;
  KeyCode keys[4];
  GamepadButton buttons[4];
};

const Device kDevices[] = {
    {"keys", false, {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}, {}},
    {"pad",
     true,
     {},
     {GamepadButton::DPadUp, GamepadButton::DPadDown, GamepadButton::DPadLeft, GamepadButton::DPadRight}},
};

class TrainTwoControlsFocusTest : public MenusGameTest {
 protected:
  void SetUp() override {
    MenusGameTest::SetUp();
    // The fight's controls name the actions the screen rebinds.
    game_boot::RegisterControls(kit);
    engine::TouchControls::SetCurrent(&kit);
    engine.onPumpInput.Subscribe([this] { engine::UISystem::I().ProcessInput(input, {1280, 720}); }, this);
    BootToMenu();
    // Over the settings, where its button opens it (the main menu answers the back key itself).
    Menu()->OnSetting();
    ASSERT_NE(Arrived<SettingView>(), nullptr);
    setup = ControlsSetup::Open();
    ASSERT_NE(setup, nullptr);
    screen = setup->gameObject();
    Frames(1);
  }
  void TearDown() override {
    engine.onPumpInput.UnsubscribeOwner(this);
    engine::TouchControls::SetCurrent(nullptr);
    MenusGameTest::TearDown();
  }
  void Press(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
  }
  void Pad(GamepadButton button) {
    PadDown(button);
    PadDown(button, false);
  }
  void Step(const Device& d, int i) {
    if (d.pad) {
      Pad(d.buttons[i]);
    } else {
      Press(d.keys[i]);
    }
  }
  void Confirm(const Device& d) {
    if (d.pad) {
      Pad(GamepadButton::A);
    } else {
      Press(KeyCode::Enter);
    }
  }
  static engine::Selectable* Focused() {
    const engine::UISystem& ui = engine::UISystem::I();
    return ui.focusVisible() ? ui.focused() : nullptr;
  }
  // The buttons a player can press now: the live ones of the screen.
  std::set<engine::Selectable*> LiveButtons() const {
    std::vector<engine::Button*> all;
    screen.Get()->GetComponentsInChildren<engine::Button>(all);
    return {all.begin(), all.end()};
  }
  // Every button reached by steps from the first one focus shows, each taken from each reached one.
  std::set<engine::Selectable*> Reached(const Device& d) {
    Step(d, 1);  // the first step only shows the focus
    std::set<engine::Selectable*> seen;
    std::vector<engine::Selectable*> todo;
    if (Focused() != nullptr) todo.push_back(Focused());
    while (!todo.empty()) {
      engine::Selectable* from = todo.back();
      todo.pop_back();
      if (!seen.insert(from).second) continue;
      for (int i = 0; i < 4; ++i) {
        from->Select();
        Step(d, i);
        if (engine::Selectable* to = Focused()) todo.push_back(to);
      }
    }
    return seen;
  }
  engine::Button* FirstRow() const {
    engine::Transform* rows = screen.Get()->transform()->Find("KEYS/ROWS");
    return rows != nullptr && rows->childCount() > 0
               ? rows->GetChild(0)->gameObject()->GetComponent<engine::Button>()
               : nullptr;
  }
  std::string FirstKeyOf(const std::string& action) const {
    for (const engine::ButtonBindings& b : setup->bindings().buttons)
      if (b.name == action) return b.keys.empty() ? "" : std::string(engine::KeyCodeName(b.keys.front()));
    return "";
  }
  std::string FirstPadOf(const std::string& action) const {
    for (const engine::ButtonBindings& b : setup->bindings().buttons)
      if (b.name == action)
        return b.gamepadButtons.empty() ? ""
                                        : std::string(engine::GamepadButtonName(b.gamepadButtons.front()));
    return "";
  }
  engine::TouchControls kit;
  ControlsSetup* setup = nullptr;
  engine::Ref<engine::GameObject> screen;
};

TEST_F(TrainTwoControlsFocusTest, FocusReachesEveryButtonOfBothPagesWithKeysOrAPad) {
  for (const Device& d : kDevices) {
    SCOPED_TRACE(d.name);
    setup->ShowLayout();
    Frames(1);
    const std::set<engine::Selectable*> layoutButtons = LiveButtons();
    EXPECT_EQ(layoutButtons.size(), 9u) << "two tabs and close, six tools";
    EXPECT_EQ(Reached(d), layoutButtons);

    // The keys tab is pressed by confirm on it.
    engine::Transform* tab = screen.Get()->transform()->Find("BTN_TAB_KEYS");
    ASSERT_NE(tab, nullptr);
    tab->gameObject()->GetComponent<engine::Button>()->Select();
    Confirm(d);
    ASSERT_TRUE(screen.Get()->transform()->Find("KEYS")->gameObject()->activeSelf());
    const std::set<engine::Selectable*> keysButtons = LiveButtons();
    EXPECT_EQ(keysButtons.size(), 3u + RemapActions().size() + 1u) << "tabs, close, a row each, reset";
    EXPECT_EQ(Reached(d), keysButtons);
  }
}

TEST_F(TrainTwoControlsFocusTest, TheBackKeyOrPadBClosesTheScreen) {
  struct Case {
    const char* name;
    bool pad;
  };
  for (const Case c : {Case{"escape", false}, Case{"pad B", true}}) {
    SCOPED_TRACE(c.name);
    if (screen.Get() == nullptr) {
      setup = ControlsSetup::Open();
      ASSERT_NE(setup, nullptr);
      screen = setup->gameObject();
      Frames(1);
    }
    Press(KeyCode::DownArrow);
    ASSERT_NE(Focused(), nullptr);
    if (c.pad) {
      Pad(GamepadButton::B);
    } else {
      Press(KeyCode::Escape);
    }
    Frames(2);
    EXPECT_EQ(screen.Get(), nullptr);
    EXPECT_TRUE(engine::UISystem::I().navigationEnabled);
    EXPECT_NE(Arrived<SettingView>(), nullptr) << "only the controls screen went";
  }
}

TEST_F(TrainTwoControlsFocusTest, WhileListeningTheMenuKeysAreTheNewKeyAndEscapeCancels) {
  struct Case {
    KeyCode press;
    const char* firstKey;  // nullptr: the action keeps its key
  };
  // Enter and J would confirm and the arrows step; here they are what the action is given (the
  // arrows are the stick's own, so refused, but still not a step). Escape gives nothing.
  const Case cases[] = {
      {KeyCode::Enter, "Enter"},
      {KeyCode::J, "J"},
      {KeyCode::DownArrow, nullptr},
      {KeyCode::Escape, nullptr},
  };
  setup->ShowKeys();
  Frames(1);
  engine::Button* row = FirstRow();
  ASSERT_NE(row, nullptr);
  const std::string action = RemapActions().front().button;
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::KeyCodeName(c.press));
    const std::string before = FirstKeyOf(action);
    row->Select();
    Press(KeyCode::Enter);
    ASSERT_TRUE(setup->listening());
    Press(c.press);
    EXPECT_FALSE(setup->listening()) << "each press ends the waiting";
    EXPECT_EQ(FirstKeyOf(action), c.firstKey != nullptr ? std::string(c.firstKey) : before);
    EXPECT_EQ(Focused(), row) << "the key did not move the focus";
    ASSERT_NE(screen.Get(), nullptr) << "Escape left the waiting, not the screen";
  }
  // Back while not waiting closes.
  Press(KeyCode::Escape);
  Frames(2);
  EXPECT_EQ(screen.Get(), nullptr);
}

TEST_F(TrainTwoControlsFocusTest, WhileListeningThePadsConfirmAndBackAreTheNewButton) {
  // The pad's B is a fight button too (by default another action's: swapped), so only Escape
  // cancels. A, held by two actions, may be refused; either way it confirms nothing.
  const struct {
    GamepadButton press;
    const char* firstPad;  // nullptr: whether it is taken is the remap's business
  } cases[] = {{GamepadButton::B, "B"}, {GamepadButton::Y, "Y"}, {GamepadButton::A, nullptr}};
  setup->ShowKeys();
  Frames(1);
  engine::Button* row = FirstRow();
  ASSERT_NE(row, nullptr);
  const std::string action = RemapActions().front().button;
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::GamepadButtonName(c.press));
    row->Select();
    Pad(GamepadButton::A);
    ASSERT_TRUE(setup->listening());
    Pad(c.press);
    EXPECT_FALSE(setup->listening()) << "the press ended the waiting and started no other";
    if (c.firstPad != nullptr) {
      EXPECT_EQ(FirstPadOf(action), c.firstPad);
    }
    EXPECT_EQ(Focused(), row);
    ASSERT_NE(screen.Get(), nullptr);
  }
}

}  // namespace
