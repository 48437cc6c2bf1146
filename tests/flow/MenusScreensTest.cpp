// The menu screens in the booted game: the mode screen's rewards and difficulty, the settings'
// sound click and difficulty, the controls help's pages and the main menu's quit question.

#include <gtest/gtest.h>

#include <string>

#include "MenusTestKit.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/menus/MenuServices.h"
#include "flow/menus/MenuView.h"
#include "flow/menus/SelectModeView.h"
#include "flow/menus/SettingView.h"
#include "flow/menus/TutorialView.h"
#include "ui/DialogManager.h"
#include "ui/YesNoDialog.h"

namespace {

// Drives the menu screens of the booted game through their handlers and buttons, then checks
// labels, visibility, stored settings and sounds. SetUp stops at the main menu; each test opens
// its screen from there, waits for it to arrive and acts on the view directly. The difficulty
// lives both in GameManager and in the stored data, and the tests check when a change reaches
// each. The quit test works through real key frames instead, because it depends on the difference
// between a held key and a new press.
bool Shown(const engine::Ref<engine::Button>& button, int child) {
  return button->transform()->GetChild(child)->gameObject()->activeSelf();
}

class MenusScreensTest : public MenusGameTest {
 protected:
  void SetUp() override {
    MenusGameTest::SetUp();
    BootToMenu();
  }
  // Gives null when the screen does not arrive in time, so callers must check the result before
  // using it.
  SelectModeView* ModeScreen() {
    Menu()->OnModes();
    return Arrived<SelectModeView>();
  }
  SettingView* Settings() {
    Menu()->OnSetting();
    return Arrived<SettingView>();
  }
};

TEST_F(MenusScreensTest, VersusRewardFollowsTheDifficultyAndOtherModesHideTheDifficultyButton) {
  // Set before the screen opens, which takes its starting difficulty from here; the x300 and the
  // HARD label below depend on it.
  GameManager::I()->gameDiff = GAME_DIFFICULT::HARD;
  SelectModeView* view = ModeScreen();
  ASSERT_NE(view, nullptr);
  struct Case {
    GameMode mode;
    const char* name;
    const char* reward;  // the shipped mode table; challenges keep theirs undisclosed (-1)
    bool difficulty;
  };
  const Case cases[] = {{GameMode::VERSUS, "VERSUS", "x300", true},
                        {GameMode::TOURNAMENT, "TOURNAMENT", "x900", false},
                        {GameMode::CHALLENGES, "CHALLENGES", "x???", false},
                        {GameMode::TRANING, "TRAINING", "x0", false},
                        {GameMode::BOSS, "BOSS", "x0", false}};
  for (const Case& c : cases) {
    view->OnSelectMode(c.mode);
    EXPECT_EQ(view->LBL_MODE_NAME->text, c.name);
    EXPECT_EQ(view->LBL_REWARD->text, c.reward) << c.name;
    EXPECT_EQ(view->BTN_DIFF->activeSelf(), c.difficulty) << c.name;
    for (std::size_t i = 0; i < SelectModeView::kModeCount; ++i) {
      // The buttons are laid out in the order of the enum, so the value of the mode is also the
      // index of its button.
      const bool chosen = i == static_cast<std::size_t>(c.mode);
      EXPECT_EQ(view->IMG_BTN_MODE[i]->color, chosen ? view->choosedColor : engine::Color::White())
          << c.name << " button " << i;
    }
  }
  // The loop ended on BOSS, which hides the difficulty button, so the label is checked after
  // returning to versus.
  view->OnSelectMode(GameMode::VERSUS);
  EXPECT_EQ(view->LBL_DIFF->text, "DIFFICULT: HARD");
}

TEST_F(MenusScreensTest, TheModeScreenStepsTheDifficultyAndStoresItOnlyWhenGoConfirmsVersus) {
  SelectModeView* view = ModeScreen();
  ASSERT_NE(view, nullptr);
  view->OnSelectMode(GameMode::VERSUS);
  // Starts at EASY, worth x100. Four steps go to NORMAL x200, HARD x300, round to EASY x100 and on
  // to NORMAL x200, ending on a value that differs from the stored 0.
  const char* rewards[] = {"x200", "x300", "x100", "x200"};
  for (const char* reward : rewards) {
    view->OnChangeDiff();
    EXPECT_EQ(view->LBL_REWARD->text, reward);
  }
  // Still the old value after four steps: stepping changes only the screen until go is pressed.
  EXPECT_EQ(DataManager::I()->GetGameDiff(), 0);
  view->OnGo();
  EXPECT_EQ(DataManager::I()->GetGameDiff(), 1);
  EXPECT_EQ(GameManager::I()->gameMode, GameMode::VERSUS);
}

TEST_F(MenusScreensTest, TurningSoundOffIsSilentAndTurningItOnClicks) {
  SettingView* view = Settings();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(DataManager::I()->IsSoundOn());
  EXPECT_TRUE(Shown(view->Sound, 0));
  EXPECT_FALSE(Shown(view->Sound, 1));

  // Opening the screens may already have played sounds, so the counts are compared with this
  // baseline and not with zero.
  const std::size_t before = audio.PlayCount();
  view->Sound->Press();
  EXPECT_FALSE(DataManager::I()->IsSoundOn());
  // The click must follow the new setting, not the old one: switching off adds no sound, while
  // switching on below adds exactly one.
  EXPECT_EQ(audio.PlayCount(), before);
  EXPECT_FALSE(Shown(view->Sound, 0));
  EXPECT_TRUE(Shown(view->Sound, 1));

  view->Sound->Press();
  EXPECT_TRUE(DataManager::I()->IsSoundOn());
  EXPECT_EQ(audio.PlayCount(), before + 1);
  EXPECT_TRUE(Shown(view->Sound, 0));
}

TEST_F(MenusScreensTest, TheSettingsDifficultyCyclesAndIsStoredEachTime) {
  SettingView* view = Settings();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->DIFF_LBL->text, "DIFFICULT: EASY");
  struct Step {
    const char* label;
    int stored;
  };
  // The fourth step repeats the first, which proves that the cycle carries on after wrapping from
  // HARD to EASY.
  const Step steps[] = {
      {"DIFFICULT: NORMAL", 1}, {"DIFFICULT: HARD", 2}, {"DIFFICULT: EASY", 0}, {"DIFFICULT: NORMAL", 1}};
  for (const Step& s : steps) {
    view->BTN_DIFF->Press();
    EXPECT_EQ(view->DIFF_LBL->text, s.label);
    // The fallback of -1 matches no difficulty, so a value that was never written cannot pass for
    // EASY, which is 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GAME_DIFF", -1), s.stored) << s.label;
    EXPECT_EQ(static_cast<int>(GameManager::I()->gameDiff), s.stored);
  }
}

TEST_F(MenusScreensTest, TheEighthPressOfTheHiddenCounterSwitchesDeveloperModeOn) {
  // Developer mode outlives the screen and the test, so it is cleared before counting and again at
  // the end.
  menu_services::ResetDeveloperMode();
  SettingView* view = Settings();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Version->text, "v" + engine::Application::version());
  // Starts at 1 to stop one press short of kDevModePresses; the press after the loop is the one
  // that must switch the mode on.
  for (int press = 1; press < SettingView::kDevModePresses; ++press)
    view->BTN_DEV->Press();
  EXPECT_FALSE(menu_services::DeveloperMode());
  view->BTN_DEV->Press();
  EXPECT_TRUE(menu_services::DeveloperMode());
  menu_services::ResetDeveloperMode();
}

TEST_F(MenusScreensTest, FourControlPagesWrapBothWaysAndTheTitleTurnsAdvancedOnThirdPage) {
  SettingView* settings = Settings();
  ASSERT_NE(settings, nullptr);
  settings->OnControl();
  TutorialView* view = Arrived<TutorialView>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->tutorialStep.size(), 4u);
  EXPECT_EQ(view->curentPage, 0);
  struct Step {
    bool next;
    int page;
    const char* title;
  };
  // Pages count from 0. The first step goes back from page 0 and wraps to 3, the second goes
  // forward from 3 and wraps to 0. The title changes between index 1 and index 2, the third page.
  const Step steps[] = {{false, 3, "ADVANCE CONTROL"}, {true, 0, "BASIC CONTROL"},
                        {true, 1, "BASIC CONTROL"},    {true, 2, "ADVANCE CONTROL"},
                        {true, 3, "ADVANCE CONTROL"},  {true, 0, "BASIC CONTROL"}};
  for (const Step& s : steps) {
    if (s.next) {
      view->OnNext();
    } else {
      view->OnPre();
    }
    EXPECT_EQ(view->curentPage, s.page);
    EXPECT_EQ(view->LBL_TITLE->text, s.title) << "page " << s.page;
    // Exactly one page may be active: the current one is on and the other three are off.
    for (std::size_t i = 0; i < view->tutorialStep.size(); ++i)
      EXPECT_EQ(view->tutorialStep[i]->activeSelf(), static_cast<int>(i) == s.page) << "page " << s.page;
  }
  view->OnBack();
  EXPECT_NE(Arrived<SettingView>(), nullptr);
  // Going back leaves a single entry on the stack, the help screen just left; the settings screen
  // is not stacked a second time.
  EXPECT_EQ(ViewManager::Existing()->stackView, (std::vector<ViewIndex>{ViewIndex::TutorialView}));
}

TEST_F(MenusScreensTest, TheQuitQuestionIsAskedOncePerPressOfTheBackKey) {
  records.clear();
  KeyDown(engine::KeyCode::Escape);
  // The key stays down for twenty more frames, so a handler that looked at the held state instead
  // of the press would ask again.
  Frames(20);  // still held
  EXPECT_EQ(DialogRecords("YesNoDialog", "show"), 1);
  const DialogManager* dialogs = DialogManager::Existing();
  // Must hold before front() is called, which is undefined on an empty list.
  ASSERT_EQ(dialogs->dialogStack.size(), 1u);
  auto* question = dynamic_cast<YesNoDialog*>(dialogs->dialogStack.front().Get());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->LBL_CONTENT->text, MenuView::kQuitMessage);

  // The next press answers no: the dialog goes and no second question comes in its place.
  KeyUp(engine::KeyCode::Escape);
  // Only a release followed by a new press counts again, hence the KeyUp just before.
  KeyDown(engine::KeyCode::Escape);
  Frames(5);
  EXPECT_EQ(DialogRecords("YesNoDialog", "hide"), 1);
  EXPECT_EQ(DialogRecords("YesNoDialog", "show"), 1);
  EXPECT_TRUE(dialogs->dialogStack.empty());
  EXPECT_FALSE(engine::Application::IsQuitRequested());

  // A press of the phone's back key asks again; yes quits.
  KeyUp(engine::KeyCode::Escape);
  PhoneBack();
  Frames(2);
  EXPECT_EQ(DialogRecords("YesNoDialog", "show"), 2);
  ASSERT_EQ(dialogs->dialogStack.size(), 1u);
  question->OnYES();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  // The quit request is process-wide and would otherwise still be set for the tests that follow.
  engine::Application::ResetQuitRequest();
}

}  // namespace
