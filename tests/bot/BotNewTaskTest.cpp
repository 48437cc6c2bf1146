// Choosing the next task: the set-up from the AI level, the KI and distance rules, the strong
// attack's run-in and the transformation rule.

#include <gtest/gtest.h>

#include "BotTestKit.h"

namespace bot_test {
namespace {

// Covers how the bot gets its tuning and how GetNewTask turns KI, distance, rates and forms into a
// task. The set-up test builds the fighters from the battle's record and lets the bot think for
// two seconds. The others use the shared fixture, whose rates start at zero, and switch on just
// the rates they need. They clear the task before each pick and repeat it many times, so a result
// that depended on the random draw would show.
struct SetupCase {
  const char* name;
  GameMode mode;
  bool training;
};
void PrintTo(const SetupCase& c, std::ostream* os) {
  *os << c.name;
}

class BotSetupTest : public fighter_test::FighterTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(BotSetupTest, TheBotTakesTheBattlesTuningAndStaysIdleOnlyInTraining) {
  const SetupCase& c = GetParam();
  BOTSetting& s = battle.botSetting;  // the battle's record for the match's level
  s.melee_range = 80;
  s.strong_atk_range = 200;
  s.melee_rate = 100;
  s.atk_combo_rate = 100;
  s.action_delay = 0.4f;
  battle.gameMode = c.mode;
  // The record and the mode must be filled in before this call. The bot ends up with its own copy
  // of the tuning, so a later edit of the battle's record would not reach it.
  BuildFighters<PlayerControl, NpcControl, BOTControl>();
  BOTControl* brain = bot->GetComponent<BOTControl>();
  ASSERT_NE(brain, nullptr);
  ASSERT_NE(brain->botParam, nullptr);
  EXPECT_NE(brain->botParam, &battle.botSetting);  // a copy of its own
  EXPECT_FLOAT_EQ(brain->botParam->action_delay, 0.4f);
  EXPECT_EQ(brain->_isTranningMode, c.training);

  // This fixture does not install probes by itself, so the bot's states are replaced here, and
  // only after the build, since a probe needs a built fighter.
  for (int id = 1; id <= static_cast<int>(StateID::DEAD_STATE); ++id)
    Probe(bot, static_cast<StateID>(id));
  auto* idle = static_cast<fighter_test::ProbeState*>(bot->GetState(StateID::IDLE_STATE));
  idle->onCheck = [brain] { brain->IdleStateThinking(); };
  bot->ChangeState(StateID::IDLE_STATE);
  // 120 frames are two seconds, well past the 0.4 s action delay, so a bot that is allowed to act
  // has time to pick a task, rest and leave idle.
  Tick(120);

  if (c.training) {
    EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
    EXPECT_EQ(brain->currentTask, TaskIndex::None);
  } else {
    // Melee and combo at 100 with strong at 0 leave a normal attack as the only melee pick. The
    // MOVE_STATE probe has no check attached, so the bot stays there once it sets off.
    EXPECT_EQ(brain->currentTask, TaskIndex::WantToAtk);
    EXPECT_EQ(bot->currentStateID(), StateID::MOVE_STATE);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BotSetupTest,
                         ::testing::Values(SetupCase{"Training", GameMode::TRANING, true},
                                           SetupCase{"Versus", GameMode::VERSUS, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoRatesCase {
  const char* name;
  float ki;
  float distance;
  TaskIndex expected;
};
void PrintTo(const NoRatesCase& c, std::ostream* os) {
  *os << c.name;
}

class NoRatesTest : public BotTest, public ::testing::WithParamInterface<NoRatesCase> {};

// With no rate to choose by, what remains is the fixed rule: charge when KI is below 20 and the
// player is outside melee range.
TEST_P(NoRatesTest, WithEveryRateZeroTheBotOnlyChargesWhenLowAtRange) {
  const NoRatesCase& c = GetParam();
  setting.melee_range = 80;
  setting.strong_atk_range = 200;
  setting.defend_move_range = 150;
  PlaceBot(c.distance);
  bot->SetKI(c.ki);
  for (int i = 0; i < 100; ++i) {
    brain->currentTask = TaskIndex::None;
    brain->GetNewTask();
    ASSERT_EQ(brain->currentTask, c.expected) << "pick " << i;
  }
  EXPECT_EQ(brain->restTime, 0);
}

// At 19.5 KI and distance 120 both conditions hold, so the bot charges. Exactly 20 is no longer
// low, and 10 KI at distance 40 is inside the melee range of 80, so both give no task.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoRatesTest,
    ::testing::Values(NoRatesCase{"EmptyAtRange", 10, 300, TaskIndex::WantToChargeEnergy},
                      NoRatesCase{"JustBelow20", 19.5f, 120, TaskIndex::WantToChargeEnergy},
                      NoRatesCase{"EmptyInMelee", 10, 40, TaskIndex::None},
                      NoRatesCase{"At20", 20, 300, TaskIndex::None},
                      NoRatesCase{"HalfFull", 60, 300, TaskIndex::None},
                      NoRatesCase{"Full", 100, 300, TaskIndex::None}),
    [](const auto& info) { return std::string(info.param.name); });

struct StrongCase {
  const char* name;
  float distance;
  bool runIn;
};
void PrintTo(const StrongCase& c, std::ostream* os) {
  *os << c.name;
}

class StrongTaskTest : public BotTest, public ::testing::WithParamInterface<StrongCase> {};

// The first half checks the pick alone; the second runs the same choice through idle to see the
// rest and then the attack's start.
TEST_P(StrongTaskTest, EveryTaskIsAStrongAttackThatRunsInWhenClose) {
  const StrongCase& c = GetParam();
  setting.melee_range = 80;
  setting.strong_atk_range = 200;
  setting.melee_rate = 100;
  setting.atk_strong_rate = 100;
  setting.action_delay = 0.5f;
  PlaceBot(c.distance);
  // Well above the low-KI limit, so the charging rule cannot take the place of the strong attack.
  bot->SetKI(80);
  for (int i = 0; i < 50; ++i) {
    brain->currentTask = TaskIndex::None;
    brain->GetNewTask();
    ASSERT_EQ(brain->currentTask, TaskIndex::WantToStrongAtk) << "pick " << i;
  }

  BotState(StateID::IDLE_STATE)->onCheck = [this] { brain->IdleStateThinking(); };
  // The picks above leave a task behind. Clearing it together with the rest time makes the idle
  // check begin by choosing.
  brain->currentTask = TaskIndex::None;
  brain->restTime = 0;
  StartIn(StateID::IDLE_STATE);
  Tick();
  EXPECT_EQ(brain->currentTask, TaskIndex::WantToStrongAtk);
  // The first check picks the task and sets the full delay; counting down starts on a later frame.
  EXPECT_FLOAT_EQ(brain->restTime, 0.5f);
  // 20 frames are about 0.33 s of the 0.5 s rest. The next 20 bring it to about 0.67 s, so by then
  // the bot must have acted.
  Tick(20);  // still resting
  EXPECT_EQ(Current(), StateID::IDLE_STATE);
  Tick(20);

  // From idle the run-in also happens at 50, inside melee range, where the move decision would
  // drop the same task.
  if (c.runIn) {
    EXPECT_EQ(Current(), StateID::PUSH_MOVE_STATE);
    const auto* push = EnteredWith<PushMoveSatetParam>(StateID::PUSH_MOVE_STATE);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->movePushType, PushType::STRONG_MOVE);
    EXPECT_EQ(bot->queueState, StateID::ATTACK_STRONG_STATE);
  } else {
    EXPECT_EQ(Current(), StateID::MOVE_STATE);
    EXPECT_EQ(bot->queueState, StateID::NULL_STATE);
  }
  EXPECT_EQ(brain->currentTask, TaskIndex::WantToStrongAtk);
}

INSTANTIATE_TEST_SUITE_P(Distances, StrongTaskTest,
                         ::testing::Values(StrongCase{"InMelee", 50, true},
                                           StrongCase{"InRunInRange", 180, true},
                                           StrongCase{"Far", 260, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TransformCase {
  const char* name;
  const char* botForm;
  const char* playerForm;
  bool canEnter;
  TaskIndex expected;
};
void PrintTo(const TransformCase& c, std::ostream* os) {
  *os << c.name;
}

class TransformTaskTest : public BotTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTaskTest, TheBotTransformsOnlyWhenNotAheadInPower) {
  const TransformCase& c = GetParam();
  setting.melee_range = 80;
  // The only task rate set, so when the transformation is ruled out there is nothing else to pick
  // and the task stays None.
  setting.transorm_rate = 100;
  bot->levelPowerInfo = Form(c.botForm);
  player->levelPowerInfo = Form(c.playerForm);
  // Stops the test if a form name in the table finds no record, before the power levels are
  // compared.
  ASSERT_NE(bot->levelPowerInfo, nullptr);
  ASSERT_NE(player->levelPowerInfo, nullptr);
  BotState(StateID::TRANSFORM_STATE)->canEnter = c.canEnter;
  PlaceBot(300);
  bot->SetKI(80);
  for (int i = 0; i < 50; ++i) {
    brain->currentTask = TaskIndex::None;
    brain->GetNewTask();
    ASSERT_EQ(brain->currentTask, c.expected) << "pick " << i;
  }
}

// Equal forms count as not ahead, so the bot still transforms. Being ahead rules it out even
// though the state could be entered, and a state that refuses entry rules it out even when the
// forms are equal.
INSTANTIATE_TEST_SUITE_P(
    Forms, TransformTaskTest,
    ::testing::Values(TransformCase{"Level", "TestEmber", "TestEmber", true, TaskIndex::WantToTransform},
                      TransformCase{"Behind", "TestEmber", "TestEmberAscended", true,
                                    TaskIndex::WantToTransform},
                      TransformCase{"Ahead", "TestEmberAscended", "TestEmber", true, TaskIndex::None},
                      TransformCase{"CannotTransform", "TestEmber", "TestEmber", false, TaskIndex::None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bot_test
