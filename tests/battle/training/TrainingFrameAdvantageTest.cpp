/*
 * Plays blows and recoveries into a FrameAdvantageClock and checks the signed frame count it
 * settles on. A blow opens the clock, which is then ticked once a frame with whether attacker and
 * defender may act. Once both have been free it closes and holds the difference, positive when the
 * attacker is free first. A later blow, from either side, starts the count afresh.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TestNames.h"
#include "battle/training/FrameAdvantage.h"

namespace {

struct AdvantageCase {
  std::string name;
  int blowFrame;
  int attackerFreeAt;  // first frame the attacker may act again
  int defenderFreeAt;
  int expected;  // worked out by hand: defenderFreeAt - attackerFreeAt
};

void PrintTo(const AdvantageCase& c, std::ostream* os) {
  *os << c.name;
}

class TrainingFrameAdvantageTest : public ::testing::TestWithParam<AdvantageCase> {};

TEST_P(TrainingFrameAdvantageTest, TheLastBlowsRecoveriesGiveTheAdvantage) {
  const AdvantageCase& c = GetParam();
  FrameAdvantageClock clock;
  clock.OnBlow(true, c.blowFrame);
  // The 120 frames only keep a clock that fails to close from looping for ever; the longest case,
  // LongStun, needs 48.
  for (int frame = c.blowFrame; frame <= c.blowFrame + 120 && clock.open(); ++frame)
    clock.Tick(frame, frame >= c.attackerFreeAt, frame >= c.defenderFreeAt);
  ASSERT_TRUE(clock.advantage().has_value());
  EXPECT_EQ(*clock.advantage(), c.expected);
  EXPECT_FALSE(clock.open());
}

INSTANTIATE_TEST_SUITE_P(Cases, TrainingFrameAdvantageTest,
                         ::testing::Values(AdvantageCase{"AttackerFirstByFour", 100, 110, 114, 4},
                                           AdvantageCase{"DefenderFirstByEight", 100, 120, 112, -8},
                                           AdvantageCase{"Even", 40, 55, 55, 0},
                                           AdvantageCase{"GuardingDefenderIsFreeAtOnce", 10, 19, 10, -9},
                                           AdvantageCase{"LongStun", 0, 6, 48, 42}),
                         [](const auto& info) { return testnames::TestName(info.param.name); });

TEST(TrainingFrameAdvantageExchangeTest, ALaterBlowRestartsTheCountAndTheOtherSidesBlowSwapsRoles) {
  FrameAdvantageClock clock;
  clock.OnBlow(true, 0);
  for (int frame = 0; frame < 5; ++frame)
    clock.Tick(frame, frame >= 3, false);  // the attacker was free at 3, but strikes again
  // The free frame seen at 3 must be forgotten: the advantage is 20 - 12 = 8, where keeping it
  // would give 17.
  clock.OnBlow(true, 5);
  for (int frame = 5; frame <= 30 && clock.open(); ++frame)
    clock.Tick(frame, frame >= 12, frame >= 20);
  ASSERT_TRUE(clock.advantage().has_value());
  EXPECT_EQ(*clock.advantage(), 8);
  EXPECT_TRUE(clock.attackerIsPlayer());

  clock.OnBlow(false, 40);  // the dummy's blow
  // The first flag is the attacker's, who is now the dummy: 47 - 50 = -3.
  for (int frame = 40; frame <= 80 && clock.open(); ++frame)
    clock.Tick(frame, frame >= 50, frame >= 47);
  EXPECT_EQ(*clock.advantage(), -3);
  EXPECT_FALSE(clock.attackerIsPlayer());
}

}  // namespace
