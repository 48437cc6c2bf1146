// The menus driven by keys and a pad alone: each screen reached by keys shows its focus on a
// sensible widget, and the back key or the pad's B runs that screen's back; confirm works the
// settings' switches; the main menu's quit question comes once per press of B too.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenusTestKit.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "flow/menus/MenuView.h"
#include "flow/menus/SelectModeView.h"
#include "flow/menus/SettingView.h"
#include "flow/menus/TutorialView.h"
#include "flow/setup/VersusView.h"
#include "ui/DialogManager.h"

namespace {

using engine::GamepadButton;
using engine::KeyCode;

// Drives the menus with keys and a pad alone, through the real input pump: a handler subscribed to
// the pump passes each frame's input to the UISystem, which moves the focus and runs confirm and
// back. The tests open a screen by calling a view's method, then compare the focused widget with
// the one that screen should offer, press a key or button, and check the view, setting or dialog
// that follows. Focus counts only while it is visible, so a test first presses a direction to let
// the keys or the pad take over.
class FocusNavScreensTest : public MenusGameTest {
 protected:
  void SetUp() override {
    MenusGameTest::SetUp();
    // The desktop platform routes each frame's keys to the UI right after the input pump.
    engine.onPumpInput.Subscribe([this] { engine::UISystem::I().ProcessInput(input, {1280, 720}); }, this);
    BootToMenu();
  }
  void TearDown() override {
    // The handler captures this fixture, so it is taken off by owner before the base class tears
    // the game down.
    engine.onPumpInput.UnsubscribeOwner(this);
    MenusGameTest::TearDown();
  }
  // A full press and release, so the key is not still held when the next one goes down.
  void Press(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
  }
  void Pad(GamepadButton button) {
    PadDown(button);
    PadDown(button, false);
  }
  // Null when nothing is focused, and also when a widget has the focus but it is not being shown,
  // so a comparison with a widget checks both.
  static const engine::Selectable* Focused() {
    const engine::UISystem& ui = engine::UISystem::I();
    return ui.focusVisible() ? ui.focused() : nullptr;
  }
  static View* CurrentView() {
    const ViewManager* views = ViewManager::Existing();
    return views != nullptr ? views->currentView.Get() : nullptr;
  }
};

TEST_F(FocusNavScreensTest, EachScreenReachedByKeysShowsItsFocusAndItsBackKeyGoesBack) {
  // `open` starts from the main menu and returns the view it reached. `focus` is a function
  // because the widget can only be read once that view exists; for the versus screen it depends on
  // the fighter chosen there. `padBack` picks the pad's B instead of Escape for leaving.
  struct Case {
    const char* name;
    std::function<View*()> open;
    std::function<const engine::Selectable*(View&)> focus;
    bool padBack;
    ViewIndex backTo;
  };
  const Case cases[] = {
      {"mode select",
       [this]() -> View* {
         Menu()->OnModes();
         return Arrived<SelectModeView>();
       },
       [](View& v) -> const engine::Selectable* { return static_cast<SelectModeView&>(v).BTN_GO.Get(); },
       false, ViewIndex::MenuView},
      {"settings",
       [this]() -> View* {
         Menu()->OnSetting();
         return Arrived<SettingView>();
       },
       [](View& v) -> const engine::Selectable* { return static_cast<SettingView&>(v).Sound.Get(); }, true,
       ViewIndex::MenuView},
      {"controls help",
       [this]() -> View* {
         Menu()->OnSetting();
         Arrived<SettingView>()->OnControl();
         return Arrived<TutorialView>();
       },
       [](View& v) -> const engine::Selectable* { return static_cast<TutorialView&>(v).BTN_NEXT.Get(); },
       true, ViewIndex::SettingView},
      {"versus",
       [this]() -> View* {
         Menu()->OnVersus();
         return Arrived<VersusView>();
       },
       [](View& v) -> const engine::Selectable* {
         auto& versus = static_cast<VersusView&>(v);
         return versus.fighterList[static_cast<std::size_t>(versus.currentP1Warrior)]->BTN_CHOOSE.Get();
       },
       false, ViewIndex::MenuView},
  };
  Press(KeyCode::DownArrow);  // the keys take over: the menu shows its focus
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused(), Menu()->BTN_VERSUS.Get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View* view = c.open();
    ASSERT_NE(view, nullptr);
    // Gives the new screen a frame to place its focus before it is read.
    Frames(1);
    EXPECT_EQ(Focused(), c.focus(*view));
    if (c.padBack) {
      Pad(GamepadButton::B);
    } else {
      Press(KeyCode::Escape);
    }
    // The view alone is not enough: a curtain may still be covering the screen, and the next case
    // would start behind it.
    ASSERT_TRUE(TickUntil([&] {
      const View* now = CurrentView();
      const GlobalGUI* gui = GlobalGUI::Existing();
      return now != nullptr && now->viewID == c.backTo && gui != nullptr && !gui->AnyCurtainUp();
    }));
    EXPECT_TRUE(DialogManager::Existing()->dialogStack.empty())
        << "back on a screen is not the quit question";
    // The controls help lies two screens deep and returns to the settings. One more Escape brings
    // the main menu back, which the next case needs because its `open` calls Menu(), and that is
    // null on any other view.
    if (c.backTo == ViewIndex::SettingView) {
      Press(KeyCode::Escape);
      ASSERT_NE(Arrived<MenuView>(), nullptr);
    }
  }
}

TEST_F(FocusNavScreensTest, ConfirmFlipsTheSoundSwitchAndStepsTheDifficulty) {
  Menu()->OnSetting();
  SettingView* settings = Arrived<SettingView>();
  ASSERT_NE(settings, nullptr);
  const bool soundBefore = DataManager::I()->IsSoundOn();
  Press(KeyCode::DownArrow);  // shows the focus on the sound switch
  ASSERT_EQ(Focused(), settings->Sound.Get());
  Press(KeyCode::Enter);
  EXPECT_NE(DataManager::I()->IsSoundOn(), soundBefore);
  // The pad's confirm flips the switch a second time, so the setting has to be back at its first
  // value.
  Pad(GamepadButton::A);
  EXPECT_EQ(DataManager::I()->IsSoundOn(), soundBefore);

  // Moves the focus straight to the difficulty button rather than walking there with keys; J then
  // works as a confirm key.
  settings->BTN_DIFF->Select();
  const GAME_DIFFICULT before = GameManager::I()->gameDiff;
  Press(KeyCode::J);
  EXPECT_NE(GameManager::I()->gameDiff, before);
}

TEST_F(FocusNavScreensTest, PadBAsksTheQuitQuestionOncePerPressAndClosesIt) {
  Pad(GamepadButton::DPadDown);  // the pad takes over: focus shows on the menu
  ASSERT_EQ(Focused(), Menu()->BTN_VERSUS.Get());
  // Leaves only the records from here on, so the dialog counts below are those of these two
  // presses.
  records.clear();
  PadDown(GamepadButton::B);
  Frames(20);  // held
  // B has been down for 20 frames by now. A count of 1 shows that a held button does not ask again
  // on each frame.
  EXPECT_EQ(DialogRecords("YesNoDialog", "show"), 1);
  ASSERT_EQ(DialogManager::Existing()->dialogStack.size(), 1u);
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->gameObject()->name(), "BTN_YES");
  // The release ends the first press. The next B goes to the open question and closes it: one hide
  // and still one show, so it did not also reach the menu and ask anew.
  PadDown(GamepadButton::B, false);
  Pad(GamepadButton::B);
  Frames(5);
  EXPECT_EQ(DialogRecords("YesNoDialog", "hide"), 1);
  EXPECT_EQ(DialogRecords("YesNoDialog", "show"), 1);
  EXPECT_TRUE(DialogManager::Existing()->dialogStack.empty());
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  // The focus is back where it was before the question.
  EXPECT_EQ(Focused(), Menu()->BTN_VERSUS.Get());
}

}  // namespace
