// The rules behind the reward and economy screens, case by case: what a win pays, when the
// rating prompt comes, how the shop list scrolls, the cool-down text and the daily-login week.

#include <gtest/gtest.h>

#include <vector>

#include "flow/rewards/RewardRules.h"
#include "flow/rewards/ShopView.h"
#include "flow/rewards/VX_CountDown.h"
#include "ui/DailyLoginDialog.h"

namespace {

// Tables of inputs and expected results are run through the static rule functions of the reward
// code, without a booted game or a screen. The tests share no state, so their order does not
// matter. Where a rule changes a value in place, as the rating counter does, the test keeps that
// value across calls and checks both the answers and where it ends.
TEST(RewardsRulesTest, AWinPaysByMode) {
  struct PayCase {
    GameMode mode;
    std::int32_t paid;
  };
  // The tournament's round would pay 300 and the challenge 750.
  const PayCase cases[] = {{GameMode::TOURNAMENT, 300},
                           {GameMode::VERSUS, 200},
                           {GameMode::CHALLENGES, 750},
                           {GameMode::BOSS, 0},
                           {GameMode::TRANING, 0}};
  for (const PayCase& c : cases)
    EXPECT_EQ(reward_rules::WinReward(c.mode, 300, 750), c.paid) << "mode " << static_cast<int>(c.mode);
}

TEST(RewardsRulesTest, TheRatingPromptComesOnTheWinsFindingZeroThreeSixAndNineAndTheCounterStopsAtTwelve) {
  std::int32_t counter = 0;
  std::vector<std::int32_t> askedAt;
  for (int win = 0; win < 20; ++win) {
    // The call changes the counter through its reference, so the value the win found is copied
    // first.
    const std::int32_t found = counter;
    if (reward_rules::CountWinForRating(counter)) askedAt.push_back(found);
  }
  // The first twelve wins raise the counter from 0 to 12; the other eight find 12, which is no
  // longer asked about or counted up.
  EXPECT_EQ(askedAt, (std::vector<std::int32_t>{0, 3, 6, 9}));
  EXPECT_EQ(counter, 12);
}

TEST(RewardsRulesTest, SevenItemsScrollFromTheTopRowToTheBottomRow) {
  struct ScrollCase {
    int id, count;
    float position;
  };
  // Items sit three to a row, so seven make rows 0 to 2 and the position is 1 - row / 2: item 5 is
  // in row 1, giving 0.5. With one row that divisor would be zero, hence the fixed top.
  const ScrollCase cases[] = {
      {0, 7, 1.0f}, {2, 7, 1.0f}, {3, 7, 0.5f}, {5, 7, 0.5f},
      {6, 7, 0.0f}, {0, 3, 1.0f}, {2, 3, 1.0f},                // one row: the top
      {0, 2, 1.0f}, {1, 2, 1.0f}, {0, 1, 1.0f}, {0, 0, 1.0f},  // fewer than a row: the top
  };
  for (const ScrollCase& c : cases) {
    EXPECT_FLOAT_EQ(ShopView::ScrollPositionFor(c.id, c.count), c.position) << c.id << " of " << c.count;
  }
}

TEST(RewardsRulesTest, TheCoolDownShowsMinutesAndSecondsOfTheWait) {
  struct WaitCase {
    double seconds;
    const char* text;
  };
  // Fractions are cut, not rounded (59.9 gives 59), and whole hours drop out: 3605 s is 1 h 0 min
  // 5 s, shown as 00:05.
  const WaitCase cases[] = {{0.0, "00:00"},  {0.4, "00:00"},   {59.9, "00:59"},
                            {61.0, "01:01"}, {300.0, "05:00"}, {3605.0, "00:05"}};
  for (const WaitCase& c : cases)
    EXPECT_EQ(VX_CountDown::WaitText(c.seconds), c.text) << c.seconds;
}

TEST(RewardsRulesTest, StoredTimesReadBackToTheSecond) {
  // Cut to whole seconds first, because the stored text carries no fraction and the comparison is
  // exact.
  const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  EXPECT_EQ(VX_CountDown::TextToTime(VX_CountDown::TimeToText(now)), std::optional(now));
  EXPECT_FALSE(VX_CountDown::TextToTime("tomorrow").has_value());
  EXPECT_FALSE(VX_CountDown::TextToTime("").has_value());
}

TEST(RewardsRulesTest, TheDailyLoginCountsWeeksAndShowsTheWarriorStillToWin) {
  struct DayCase {
    std::int32_t total;
    const char* dayLeft;
    std::int32_t picture;
  };
  // A full week reads 7/7 rather than 0/7, so the new week and the next picture start one login
  // later, at 8 and 15.
  const DayCase cases[] = {
      {0, "0/7", 21000000},  {1, "1/7", 21000000}, {6, "6/7", 21000000},
      {7, "7/7", 21000000},  {8, "1/7", 32000000}, {13, "6/7", 32000000},
      {14, "7/7", 32000000}, {15, "1/7", 0},       {21, "7/7", 0},
  };
  for (const DayCase& c : cases) {
    EXPECT_EQ(DailyLoginDialog::DayLeftText(c.total), c.dayLeft) << c.total;
    EXPECT_EQ(DailyLoginDialog::PictureWarrior(c.total), c.picture) << c.total;
  }
}

}  // namespace
