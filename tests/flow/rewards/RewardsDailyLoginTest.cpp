// The daily login: one ball a day for a watched video, the day read from the tamper-resistant
// clock's day of the month, the warriors won at 7 and 14 balls and their announcement.

#include <gtest/gtest.h>

#include <algorithm>

#include "RewardsTestKit.h"
#include "data/GameManager.h"
#include "flow/rewards/ShopView.h"
#include "flow/rewards/UnlockFighterView.h"
#include "ui/DailyLoginDialog.h"

namespace {

// Checks the daily login dialog against a set clock, a faked video and prepared save data. Each
// test writes the ball count and the last login day before OpenDaily, because the dialog's label
// and button are expected to reflect them from the start. Collecting requests a video, and
// ads.Finish reports how it ended; only a completed one changes the save. Winning a warrior also
// leaves its id in GameManager, and closing the dialog then leads to the announcement view, which
// returns to the screen below it.
class RewardsDailyLoginTest : public RewardsGameTest {
 protected:
  DailyLoginDialog* OpenDaily() {
    DialogManager::Show(DialogIndex::DailyLoginDialog);
    auto* daily = dynamic_cast<DailyLoginDialog*>(DialogManager::Existing()->currentDialog.Get());
    EXPECT_NE(daily, nullptr);
    return daily;
  }
  static std::string Button(const DailyLoginDialog& d) { return d.LBL_COLLECT_BALL->text; }
  static bool Enabled(const DailyLoginDialog& d) { return d.BTN_COLLECT_BALL->interactable(); }
  // Counts entries instead of asking whether the warrior is unlocked, so one added twice would
  // show as 2.
  static long Copies(std::int32_t warrior) {
    const std::vector<std::int32_t>& ids = DataManager::I()->saveData.unlockCharacter();
    return std::count(ids.begin(), ids.end(), warrior);
  }
  GameSaveData& save() { return DataManager::I()->saveData; }
};

TEST_F(RewardsDailyLoginTest, OnlyTheDayOfTheMonthIsComparedAndAVideoIsNeededToCollect) {
  struct DayCase {
    const char* name;
    int month, day;
    bool video;
    const char* text;
    bool enabled;
  };
  // The stored day is 3 throughout. April 3rd therefore still counts as collected, although a
  // month has passed, while April 4th is a new day and then depends on a video being available.
  const DayCase cases[] = {
      {"the same day", 3, 3, true, DailyLoginDialog::kCollected, false},
      {"the same day of the next month", 4, 3, true, DailyLoginDialog::kCollected, false},
      {"the next day", 4, 4, true, DailyLoginDialog::kCollect, true},
      {"the next day without a video", 4, 4, false, "CAN`T COLLECT", false},
  };
  save().lastLoginDate() = 3;
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock(2027, c.month, c.day, 12);
    ads.available = c.video;
    DailyLoginDialog* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(Button(*daily), c.text);
    EXPECT_EQ(Enabled(*daily), c.enabled);
    // The dialog is closed and given a tick so that the next case opens it afresh under its own
    // clock and video setting.
    daily->OnClose();
    Tick();
  }
}

TEST_F(RewardsDailyLoginTest, ABallIsCollectedOnlyForAVideoWatchedToItsEnd) {
  save().totalLoginDay() = 2;
  save().lastLoginDate() = 1;
  DailyLoginDialog* daily = OpenDaily();
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->LBL_DAYLEFT->text, "2/7");
  daily->BTN_COLLECT_BALL->Press();
  // A video broken off leaves the count at 2 and the button ready for another try.
  ads.Finish(false);
  EXPECT_EQ(save().totalLoginDay(), 2);
  EXPECT_EQ(Button(*daily), DailyLoginDialog::kCollect);
  daily->BTN_COLLECT_BALL->Press();
  daily->BTN_COLLECT_BALL->Press();  // a second request while the first plays
  ads.Finish(true);
  // Both requests report a full viewing, but only one ball may come of them: 2 becomes 3, not 4.
  ads.Finish(true);
  EXPECT_EQ(save().totalLoginDay(), 3);
  EXPECT_EQ(save().lastLoginDate(), 3);
  EXPECT_EQ(daily->LBL_DAYLEFT->text, "3/7");
  EXPECT_EQ(Button(*daily), DailyLoginDialog::kCollected);
  EXPECT_FALSE(Enabled(*daily));
}

TEST_F(RewardsDailyLoginTest, AClockSetBackGivesNoSecondBall) {
  // The stored day is one behind the kit's 3rd, so the first ball can be collected and the stored
  // day becomes 3.
  save().lastLoginDate() = 2;
  DailyLoginDialog* daily = OpenDaily();
  ASSERT_NE(daily, nullptr);
  daily->BTN_COLLECT_BALL->Press();
  ads.Finish(true);
  daily->OnClose();
  Tick();
  SetClock(2027, 3, 2, 12);  // yesterday on the device clock
  daily = OpenDaily();
  ASSERT_NE(daily, nullptr);
  // Day 2 differs from the stored 3, so comparing the device's date alone would offer another
  // ball. The dialog must still see the day already collected.
  EXPECT_EQ(Button(*daily), DailyLoginDialog::kCollected);
  EXPECT_EQ(save().totalLoginDay(), 1);
}

TEST_F(RewardsDailyLoginTest, TheSeventhBallWinsTheFirstWarriorOnceAndClosingAnnouncesIt) {
  constexpr std::int32_t kWon = DailyLoginDialog::kFirstWarrior;
  // Six balls plus today's make the seventh, which wins the warrior.
  save().totalLoginDay() = 6;
  save().lastLoginDate() = 2;
  ASSERT_FALSE(DataManager::I()->IsUnlockCharacter(kWon));
  DailyLoginDialog* daily = OpenDaily();
  ASSERT_NE(daily, nullptr);
  daily->BTN_COLLECT_BALL->Press();
  ads.Finish(true);
  EXPECT_EQ(Copies(kWon), 1);
  // The win adds the warrior only, no money.
  EXPECT_EQ(DataManager::I()->power(), 0);
  // This id tells the announcement which warrior to show once the dialog closes; the name check
  // below confirms it arrived.
  EXPECT_EQ(GameManager::I()->showUnlockWarrior, kWon);
  EXPECT_EQ(daily->LBL_DAYLEFT->text, "7/7");
  daily->BTN_CLOSE->Press();
  UnlockFighterView* shown = nullptr;
  ASSERT_TRUE(TickUntil([&shown] {
    shown = dynamic_cast<UnlockFighterView*>(ViewManager::Existing()->currentView.Get());
    return shown != nullptr && !GlobalGUI::Existing()->AnyCurtainUp();
  }));
  EXPECT_EQ(shown->LBL_NAME->text, ConfigDataManager::configWarrior->GetRecord(kWon)->name);
  shown->BTN_OK->Press();
  ASSERT_TRUE(TickUntil(MenuTakesInput)) << "the announcement returns to the screen it was opened over";

  // The next day the seventh ball is still counted, but the warrior is not won again.
  SetClock(2027, 3, 4, 12);
  daily = OpenDaily();
  ASSERT_NE(daily, nullptr);
  // Right after the seventh ball the label reads 7/7, but opened on the next day it starts the
  // following week at 0/7.
  EXPECT_EQ(daily->LBL_DAYLEFT->text, "0/7");
  EXPECT_EQ(Copies(kWon), 1);
  // Unset, so closing the dialog this time has nothing to announce.
  EXPECT_FALSE(daily->goToUnlock);
}

TEST_F(RewardsDailyLoginTest, TheFourteenthBallWinsTheSecondWarrior) {
  save().totalLoginDay() = 13;
  save().lastLoginDate() = 2;
  DailyLoginDialog* daily = OpenDaily();
  ASSERT_NE(daily, nullptr);
  daily->BTN_COLLECT_BALL->Press();
  ads.Finish(true);
  EXPECT_EQ(Copies(DailyLoginDialog::kSecondWarrior), 1);
  // Reaching 14 gives only the second warrior; the first is not made up for, even though this save
  // never received it.
  EXPECT_EQ(Copies(DailyLoginDialog::kFirstWarrior), 0);
  EXPECT_EQ(GameManager::I()->showUnlockWarrior, DailyLoginDialog::kSecondWarrior);
  EXPECT_TRUE(daily->goToUnlock);
}

TEST_F(RewardsDailyLoginTest, OpenedFromTheShopTheAnnouncementReturnsToTheShop) {
  save().totalLoginDay() = 6;
  save().lastLoginDate() = 2;
  ShopView* shop = Open<ShopView>(ViewIndex::ShopView);
  ASSERT_NE(shop, nullptr);
  shop->BTN_DAILY->Press();
  auto* daily = dynamic_cast<DailyLoginDialog*>(DialogManager::Existing()->currentDialog.Get());
  ASSERT_NE(daily, nullptr);
  daily->BTN_COLLECT_BALL->Press();
  ads.Finish(true);
  daily->BTN_CLOSE->Press();
  UnlockFighterView* shown = nullptr;
  ASSERT_TRUE(TickUntil([&shown] {
    shown = dynamic_cast<UnlockFighterView*>(ViewManager::Existing()->currentView.Get());
    return shown != nullptr && !GlobalGUI::Existing()->AnyCurtainUp();
  }));
  // The view to return to is remembered while the announcement is up; OK leads there.
  EXPECT_EQ(GameManager::I()->queuViewIndex, ViewIndex::ShopView);
  shown->BTN_OK->Press();
  // The shop must be the current view with no curtain left before its own BACK is pressed.
  ASSERT_TRUE(TickUntil([] {
    const View* view = ViewManager::Existing()->currentView.Get();
    return view != nullptr && view->viewID == ViewIndex::ShopView && !GlobalGUI::Existing()->AnyCurtainUp();
  }));
  // The shop's own back still leads to where the shop was opened from.
  shop->BTN_BACK->Press();
  ASSERT_TRUE(TickUntil(MenuTakesInput));
}

}  // namespace
