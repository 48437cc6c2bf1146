// The bot's chances: one seeded draw per roll, so a fight replays the same way.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "BotTestKit.h"
#include "TestNames.h"

namespace bot_test {
namespace {

// The value a roll draws from the seeded generator: 0..9999, modulo 100.
int FirstDraw(std::uint64_t seed) {
  engine::Random::InitState(seed);
  return engine::Random::Range(0, 10000) % 100;
}

class RollRateTest : public BotTest, public ::testing::WithParamInterface<int> {};

// Uses the strike back from a block as the sample roll, since its result can be read from the
// task. For each seed the test works out the draw itself, then compares both the outcome and the
// number of draws used.
TEST_P(RollRateTest, ARollSucceedsWhenItsDrawModulo100IsBelowTheRate) {
  const int rate = GetParam();
  setting.melee_range = 80;
  setting.block_counter_rate = rate;
  PlaceBot(40);
  int successes = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    const bool expected = FirstDraw(seed) < rate;
    // Seeds again because FirstDraw has moved the stream. The first value is thrown away and the
    // second kept, to be compared with what the decision leaves next in line.
    engine::Random::InitState(seed);
    engine::Random::Range(0, 10000);
    const int secondDraw = engine::Random::Range(0, 10000);

    StartIn(StateID::BLOCK_STATE);
    brain->currentTask = TaskIndex::None;
    // Seeded after StartIn, right before the decision, so nothing drawn while changing state can
    // count as the roll.
    engine::Random::InitState(seed);
    brain->BlockStateThinking();

    const bool struckBack = brain->currentTask == TaskIndex::WantToAtk;
    EXPECT_EQ(struckBack, expected) << "seed " << seed;
    // Exactly one draw was used.
    EXPECT_EQ(engine::Random::Range(0, 10000), secondDraw) << "seed " << seed;
    successes += struckBack ? 1 : 0;
  }
  // The two extremes must be exact. Draws run from 0 to 99, so none is below 0 and all are below
  // 100.
  if (rate == 0) {
    EXPECT_EQ(successes, 0);
  }
  if (rate == 100) {
    EXPECT_EQ(successes, 300);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, RollRateTest, ::testing::Values(0, 1, 25, 50, 99, 100),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return testnames::TestName("rate", info.param);
                         });

struct MeleeShareCase {
  const char* name;
  int strongRate;
  int comboRate;
};
void PrintTo(const MeleeShareCase& c, std::ostream* os) {
  *os << c.name;
}

class MeleeShareTest : public BotTest, public ::testing::WithParamInterface<MeleeShareCase> {};

// Calls the choice directly, so neither distance nor KI matters and no range is set.
TEST_P(MeleeShareTest, OneDrawSplitsStrongThenComboThenCounter) {
  const MeleeShareCase& c = GetParam();
  setting.atk_strong_rate = c.strongRate;
  setting.atk_combo_rate = c.comboRate;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    const int r = FirstDraw(seed);
    // The rates are stacked on one draw. With 30 and 50, draws 0 to 29 are strong attacks, 30 to
    // 79 combos and 80 to 99 counters, so the counter takes whatever the two rates leave over.
    const TaskIndex expected = r < c.strongRate                 ? TaskIndex::WantToStrongAtk
                               : r < c.strongRate + c.comboRate ? TaskIndex::WantToAtk
                                                                : TaskIndex::WantToCounter;
    engine::Random::InitState(seed);
    EXPECT_EQ(brain->ChooseMeleeTask(), expected) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, MeleeShareTest,
                         ::testing::Values(MeleeShareCase{"AllCounters", 0, 0},
                                           MeleeShareCase{"AllStrong", 100, 0},
                                           MeleeShareCase{"AllCombos", 0, 100},
                                           MeleeShareCase{"Mixed", 30, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotTest, TheSameSeedPicksTheSameTasks) {
  setting.melee_range = 80;
  setting.melee_rate = 30;
  setting.atk_strong_rate = 30;
  setting.atk_combo_rate = 40;
  setting.charge_rate = 40;
  setting.normal_skill_rate = 30;
  setting.ultimate_skill_rate = 30;
  setting.special_skill_rate = 30;
  setting.powerup_rate = 10;
  PlaceBot(300);
  bot->SetKI(50);
  // Each run seeds the stream afresh and clears the task before a pick. KI and distance are the
  // same both times, so the two lists may differ only through state left over from the first run.
  auto run = [this] {
    engine::Random::InitState(99);
    std::vector<TaskIndex> tasks;
    for (int i = 0; i < 200; ++i) {
      brain->currentTask = TaskIndex::None;
      brain->GetNewTask();
      tasks.push_back(brain->currentTask);
    }
    return tasks;
  };
  const std::vector<TaskIndex> first = run();
  EXPECT_EQ(run(), first);
  // Guards against an empty success: two runs that picked the same single task throughout would
  // also be equal.
  EXPECT_GE(std::set<TaskIndex>(first.begin(), first.end()).size(), 4u);
}

}  // namespace
}  // namespace bot_test
