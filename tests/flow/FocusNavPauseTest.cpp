// A running fight pauses when the application loses focus (the window, or the phone going to the
// background), exactly as the pause button would; focus coming back leaves the pause screen up.
// On the pause screen the pad's B resumes, like the screen's other back keys.

#include <gtest/gtest.h>

#include "MenusTestKit.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "engine/platform/Application.h"
#include "fighters/BaseCharacter.h"
#include "flow/menus/PauseView.h"
#include "ui/SimpleViews.h"

namespace {

class FocusNavPauseTest : public MenusGameTest {
 protected:
  void SetUp() override {
    MenusGameTest::SetUp();
    BootToMenu();
    Menu()->OnFight();
    ASSERT_TRUE(TickUntil([] {
      const InGameManager* m = InGameManager::Existing();
      return m != nullptr && m->fightStarted() && InGameGUI::I()->CanPause();
    }));
  }
  void TearDown() override {
    if (engine::Application::IsPaused()) engine::Application::NotifyPauseChanged(false);
    MenusGameTest::TearDown();
  }
  static bool FightPaused() {
    const InGameManager* m = InGameManager::Existing();
    return m != nullptr && m->playerP1->_isPause && m->npcP2->_isPause;
  }
  template <typename T>
  static bool Current() {
    const ViewManager* views = ViewManager::Existing();
    return views != nullptr && dynamic_cast<T*>(views->currentView.Get()) != nullptr;
  }
};

TEST_F(FocusNavPauseTest, LosingFocusOpensThePauseScreenAndRegainingItDoesNotResume) {
  engine::Application::NotifyPauseChanged(true);
  ASSERT_TRUE(TickUntil(Current<PauseView>, 30));
  EXPECT_TRUE(FightPaused());

  engine::Application::NotifyPauseChanged(false);
  Frames(60);
  EXPECT_TRUE(Current<PauseView>());
  EXPECT_TRUE(FightPaused());

  // Losing focus again while paused changes nothing; B then resumes.
  engine::Application::NotifyPauseChanged(true);
  Frames(5);
  engine::Application::NotifyPauseChanged(false);
  EXPECT_TRUE(Current<PauseView>());
  PadDown(engine::GamepadButton::B);
  PadDown(engine::GamepadButton::B, false);
  ASSERT_TRUE(TickUntil(Current<EmptyView>, 30));
  EXPECT_FALSE(FightPaused());
  Frames(60);
  EXPECT_TRUE(Current<EmptyView>()) << "the earlier focus loss does not pause again";
}

TEST_F(FocusNavPauseTest, FocusLostWhileTheFightCannotPauseWaitsUntilItCan) {
  InGameGUI* gui = InGameGUI::I();
  gui->ActivePause(false);  // as during a warrior's special move
  engine::Application::NotifyPauseChanged(true);
  Frames(10);
  EXPECT_FALSE(Current<PauseView>());
  gui->ActivePause(true);
  ASSERT_TRUE(TickUntil(Current<PauseView>, 30));
  EXPECT_TRUE(FightPaused());
}

}  // namespace
