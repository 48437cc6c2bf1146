// The battle's pause screen in a fight entered from the menus: the keys that open and close it,
// and leaving through it for the main menu without a result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusTestKit.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "data/SaveDataJson.h"
#include "engine/ui/Button.h"
#include "fighters/BaseCharacter.h"
#include "flow/menus/MenuView.h"
#include "flow/menus/PauseView.h"
#include "ui/SimpleViews.h"

namespace {

// Starts a real fight from the main menu and drives the pause screen by key, pad, phone back key
// and on-screen button. SetUp leaves the fight running; the tests then press something, tick until
// the expected view is current, and look at the fighters' pause flags and the pause button. The
// exit test also reads the event records to check the order of scenes on the way out, and compares
// the save before and after.
class MenusPauseTest : public MenusGameTest {
 protected:
  void SetUp() override {
    MenusGameTest::SetUp();
    BootToMenu();
    Menu()->OnFight();
    // The fight starts some frames after the button, and pausing is only tested once it runs. A
    // timeout here is fatal, so the test body is skipped.
    ASSERT_TRUE(TickUntil([] {
      const InGameManager* m = InGameManager::Existing();
      return m != nullptr && m->fightStarted();
    }));
  }
  // Counts as paused only when both fighters are stopped. Without a battle the answer is false
  // rather than a crash.
  static bool FightPaused() {
    const InGameManager* m = InGameManager::Existing();
    return m != nullptr && m->playerP1->_isPause && m->npcP2->_isPause;
  }
  template <typename T>
  static bool Current() {
    // With no view manager or no current view this is false, so it can be polled while scenes
    // change.
    const ViewManager* views = ViewManager::Existing();
    return views != nullptr && dynamic_cast<T*>(views->currentView.Get()) != nullptr;
  }
};

TEST_F(MenusPauseTest, EveryPauseKeyOpensThePauseScreenAndClosesItAgain) {
  struct Case {
    const char* name;
    std::function<void()> press;
    std::function<void()> release;
  };
  // The release is a separate step because a held key gives no new press, and the same key must be
  // pressed again to close the screen.
  const Case cases[] = {
      {"Escape", [this] { KeyDown(engine::KeyCode::Escape); }, [this] { KeyUp(engine::KeyCode::Escape); }},
      {"pad Start", [this] { PadDown(engine::GamepadButton::Start); },
       [this] { PadDown(engine::GamepadButton::Start, false); }},
      {"pad Back", [this] { PadDown(engine::GamepadButton::Back); },
       [this] { PadDown(engine::GamepadButton::Back, false); }},
      // The phone's back key reads as pressed for one frame: the next one releases it.
      {"phone back", [this] { PhoneBack(); }, [this] { Frames(1); }},
  };
  for (const Case& c : cases) {
    c.press();
    c.release();
    ASSERT_TRUE(TickUntil(Current<PauseView>, 30)) << c.name;
    EXPECT_TRUE(FightPaused()) << c.name;
    EXPECT_FALSE(InGameGUI::I()->pauseBtn->activeSelf()) << c.name;
    // Ten more frames show that the press which opened the screen does not also close it.
    Frames(10);
    EXPECT_TRUE(FightPaused()) << c.name << ": the pause holds";

    c.press();
    c.release();
    ASSERT_TRUE(TickUntil(Current<EmptyView>, 30)) << c.name;
    EXPECT_FALSE(FightPaused()) << c.name;
    EXPECT_TRUE(InGameGUI::I()->pauseBtn->activeSelf()) << c.name;
  }
}

TEST_F(MenusPauseTest, ExitLeavesForTheMainMenuAfterTheBattleIsGoneWithoutRecordingTheResult) {
  // The whole save is compared as text, so a change to any field that is written out would show
  // up.
  const std::string saveBefore = SaveDataToJson(DataManager::I()->saveData);
  const bool isWinBefore = GameManager::I()->isWin;
  InGameGUI::I()->pauseBtn->GetComponent<engine::Button>()->Press();
  ASSERT_TRUE(TickUntil(Current<PauseView>, 30));
  auto* pause = dynamic_cast<PauseView*>(ViewManager::Existing()->currentView.Get());
  // Emptied after the pause screen has opened and before the exit is pressed, so that the records
  // hold only what leaving causes.
  records.clear();
  pause->BTN_EXIT->Press();
  ASSERT_TRUE(TickUntil(MenuTakesInput));

  std::vector<std::string> scenes;
  for (const engine::Json& r : records) {
    if (r.value("event", "") == "scene")
      scenes.push_back(r.value("scene", "") + "/" + r.value("direction", ""));
  }
  // A record without a direction reads as an empty one, which is why the second entry ends in a
  // bare slash.
  EXPECT_EQ(scenes, (std::vector<std::string>{"EmptyScene/INGAME_TO_MENU", "MainScene/"}));
  // Find gives a position in the records, so the smaller value happened first: the battle's scene
  // is replaced before the menu view comes up.
  EXPECT_LT(Find("scene", "scene", "EmptyScene"), Find("view", "view", "MenuView"));
  EXPECT_EQ(InGameManager::Existing(), nullptr);
  EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::MenuView);
  EXPECT_EQ(SaveDataToJson(DataManager::I()->saveData), saveBefore);
  EXPECT_EQ(GameManager::I()->isWin, isWinBefore);
}

}  // namespace
