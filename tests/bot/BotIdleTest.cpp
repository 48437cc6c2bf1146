// The idle decision: rest, win, pending changes, and how each task becomes a state.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "BotTestKit.h"

namespace bot_test {
namespace {

// Exercises the bot's idle decision against probe states, so a decision shows up purely as a state
// change. The table cases put the bot in idle with a task and a distance, call IdleStateThinking
// once, then read back the state and the task. The single tests cover rest time, a dead opponent,
// a state change already pending and a combo seen as an alert. Settings start at zero in the
// fixture, so a test sets just the ranges and rates its branch depends on. StartIn wipes pending
// alerts, so an alert has to be raised after it.
struct IdleTaskCase {
  const char* name;
  TaskIndex task;
  float distance;
  StateID skill;  // its CanEnterState is set from `canEnter` (NULL_STATE: none)
  bool canEnter;
  StateID expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const IdleTaskCase& c, std::ostream* os) {
  *os << c.name;
}

class IdleTaskTest : public BotTest, public ::testing::WithParamInterface<IdleTaskCase> {};

TEST_P(IdleTaskTest, TheTaskBecomesItsStateAndStaysSet) {
  const IdleTaskCase& c = GetParam();
  // With 80 and 200 the table's distances are unambiguous: 30 and 50 are inside melee range, 150
  // lies between the two limits and 300 is beyond both.
  setting.melee_range = 80;
  setting.strong_atk_range = 200;
  // Cases with NULL_STATE have no skill that gates the outcome, so no probe is touched for them.
  if (c.skill != StateID::NULL_STATE) BotState(c.skill)->canEnter = c.canEnter;
  PlaceBot(c.distance);
  StartIn(StateID::IDLE_STATE);
  brain->currentTask = c.task;

  brain->IdleStateThinking();

  EXPECT_EQ(Current(), c.expected);
  // The task has to survive the transition. A bot that first walks or charges still holds the goal
  // it will act on later.
  EXPECT_EQ(brain->currentTask, c.task);
}

// The pairs differ in one input. An attack at 50 is within 80 and starts the combo, while at 150
// it becomes a walk. A skill whose probe refuses entry turns into charging KI. Charge at 30 shows
// that being in melee range does not divert that task. The names become test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Tasks, IdleTaskTest,
    ::testing::Values(IdleTaskCase{"AtkInMelee", TaskIndex::WantToAtk, 50, StateID::NULL_STATE, true,
                                   StateID::ATTACK_COMBO_0_STATE},
                      IdleTaskCase{"AtkAtRange", TaskIndex::WantToAtk, 150, StateID::NULL_STATE, true,
                                   StateID::MOVE_STATE},
                      IdleTaskCase{"CounterInMelee", TaskIndex::WantToCounter, 50, StateID::NULL_STATE, true,
                                   StateID::COUNTER_STATE},
                      IdleTaskCase{"CounterAtRange", TaskIndex::WantToCounter, 150, StateID::NULL_STATE, true,
                                   StateID::MOVE_STATE},
                      IdleTaskCase{"Ultimate", TaskIndex::WantToUltimateMove, 300,
                                   StateID::ULTIMATE_KI_SKILL_STATE, true, StateID::ULTIMATE_KI_SKILL_STATE},
                      IdleTaskCase{"UltimateShortOfKi", TaskIndex::WantToUltimateMove, 300,
                                   StateID::ULTIMATE_KI_SKILL_STATE, false, StateID::CHARGE_KI_STATE},
                      IdleTaskCase{"Special", TaskIndex::WantToSpecialMove, 300,
                                   StateID::SPECIAL_KI_SKILL_STATE, true, StateID::SPECIAL_KI_SKILL_STATE},
                      IdleTaskCase{"SpecialShortOfKi", TaskIndex::WantToSpecialMove, 300,
                                   StateID::SPECIAL_KI_SKILL_STATE, false, StateID::CHARGE_KI_STATE},
                      IdleTaskCase{"PowerUp", TaskIndex::WantToPowerUp, 300, StateID::POWER_UP_STATE, true,
                                   StateID::POWER_UP_STATE},
                      IdleTaskCase{"PowerUpNotReady", TaskIndex::WantToPowerUp, 300, StateID::POWER_UP_STATE,
                                   false, StateID::CHARGE_KI_STATE},
                      IdleTaskCase{"NormalBlast", TaskIndex::WantToNormalMove, 300,
                                   StateID::NORMAL_KI_SKILL_STATE, true, StateID::NORMAL_KI_SKILL_STATE},
                      IdleTaskCase{"NormalBlastShortOfKi", TaskIndex::WantToNormalMove, 300,
                                   StateID::NORMAL_KI_SKILL_STATE, false, StateID::CHARGE_KI_STATE},
                      IdleTaskCase{"Transform", TaskIndex::WantToTransform, 300, StateID::NULL_STATE, true,
                                   StateID::TRANSFORM_STATE},
                      IdleTaskCase{"Charge", TaskIndex::WantToChargeEnergy, 30, StateID::NULL_STATE, true,
                                   StateID::CHARGE_KI_STATE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotTest, TheBotRestsBeforeActing) {
  setting.melee_range = 80;
  PlaceBot(50);
  // The probe runs the decision from its own check, so ticking the fighter drives the thinking as
  // in a fight; the table tests call it by hand.
  BotState(StateID::IDLE_STATE)->onCheck = [this] { brain->IdleStateThinking(); };
  StartIn(StateID::IDLE_STATE);
  brain->currentTask = TaskIndex::WantToAtk;
  brain->restTime = 0.5f;

  // At 60 frames a second, 25 frames are about 0.42 s, just short of the 0.5 s rest. Ten more make
  // 35 frames, about 0.58 s, so the attack must have started by then.
  Tick(25);
  EXPECT_EQ(Current(), StateID::IDLE_STATE);
  EXPECT_GT(brain->restTime, 0);
  Tick(10);
  EXPECT_EQ(Current(), StateID::ATTACK_COMBO_0_STATE);
}

TEST_F(BotTest, TheBotWinsWhenTheOpponentIsDead) {
  StartIn(StateID::IDLE_STATE);
  brain->currentTask = TaskIndex::WantToAtk;
  // The attack task stays set, so reaching WIN_STATE shows that the opponent's death is looked at
  // ahead of the task.
  player->_isDead = true;
  brain->IdleStateThinking();
  EXPECT_EQ(Current(), StateID::WIN_STATE);
}

// Rates of 100 make the rolls that use them certain to pass, and at 50 the bot is inside the
// ranges set here. A decision that overlooked the pending change would therefore have good reason
// to act and be noticed.
TEST_F(BotTest, APendingChangeKeepsEveryDecisionQuiet) {
  setting.melee_range = 80;
  setting.strong_atk_range = 200;
  setting.defend_move_range = 200;
  setting.melee_rate = 100;
  setting.atk_combo_rate = 100;
  setting.block_counter_rate = 100;
  setting.stop_atk_rate = 100;
  setting.dash_atk_strong_rate = 100;
  setting.normal_skill_stop_rate = 100;
  PlaceBot(50);
  // The ComboStep lambda holds this by reference, so it must live as long as the table of
  // decisions.
  const AtkStateData step;
  const std::vector<std::pair<const char*, std::function<void()>>> decisions = {
      {"Idle", [this] { brain->IdleStateThinking(); }},
      {"Move", [this] { brain->MoveStateThinking(); }},
      {"Charge", [this] { brain->ChargeEnergyStateThinking(true); }},
      {"Block", [this] { brain->BlockStateThinking(); }},
      {"ComboStep",
       [this, &step] { brain->AtkComboThinking(StateID::ATTACK_COMBO_2_STATE, step, true, false); }},
      {"LastComboStep", [this] { brain->EndAtkComboThinking(false); }},
      {"StrongEnd", [this] { brain->EndAtkStrongThinging(); }},
      {"DashAtk", [this] { brain->DashAtkThinging(); }},
      {"NormalBlast", [this] { brain->NormalMoveThinging(); }},
      {"SpecialEnd", [this] { brain->EndSpecialSkillThinking(); }},
      {"UltimateEnd", [this] { brain->EndUltimateSkillThinking(); }},
      {"PowerUpEnd", [this] { brain->EndPowerUpThinging(); }},
      {"TransformEnd", [this] { brain->EndTransformThinging(); }},
  };
  for (const auto& [name, decide] : decisions) {
    StartIn(StateID::ATTACK_COMBO_1_STATE);
    brain->currentTask = TaskIndex::WantToAtk;
    // Leaves a change to WIN_STATE waiting. That target differs from the starting combo step, so a
    // change that went through early would also fail the state check below.
    brain->ExecuteState(StateID::WIN_STATE, nullptr, 10);
    // Without this precondition the quiet result below would prove nothing, because the decision
    // might have had no reason to hold back.
    ASSERT_TRUE(brain->isChangingState) << name;
    decide();
    EXPECT_EQ(Current(), StateID::ATTACK_COMBO_1_STATE) << name;
    EXPECT_EQ(brain->currentTask, TaskIndex::WantToAtk) << name;
    EXPECT_TRUE(brain->isChangingState) << name;
    brain->ForceStopTask();
  }
}

// A combo started in reach is guarded against from idle, even while the bot rests, on a roll
// against counter_atk_rate; out of reach, without the roll or without a combo it is not.
TEST_F(BotTest, AnIdleBotGuardsAgainstACombo) {
  struct Case {
    const char* name;
    StateID playerState;
    float distance;
    std::int32_t rate;
    bool guards;
  };
  const Case cases[] = {
      {"ComboInReach", StateID::ATTACK_COMBO_0_STATE, 100, 100, true},
      {"LaterStep", StateID::ATTACK_COMBO_2_STATE, 100, 100, true},
      {"OutOfReach", StateID::ATTACK_COMBO_0_STATE, 300, 100, false},
      {"NoRoll", StateID::ATTACK_COMBO_0_STATE, 100, 0, false},
      {"NotACombo", StateID::DASH_STATE, 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setting.defend_move_range = 200;
    // Rates of 100 and 0 take chance out of the roll: a draw modulo 100 is 0 to 99, so it is below
    // 100 each time and never below 0.
    setting.counter_atk_rate = c.rate;
    PlaceBot(c.distance);
    StartIn(StateID::IDLE_STATE);
    // Resting keeps the unguarded cases in idle, so the only way out of it here is the guard.
    brain->restTime = 0.5f;
    // The cases share one fixture, and a guarded case leaves a positive block time that would
    // otherwise leak into the next one.
    brain->blockTime = 0;
    // Must follow StartIn, which resets the alert data. The alert is handed to the bot directly;
    // the player itself does not change state here.
    brain->Alert(c.playerState);
    brain->IdleStateThinking();
    EXPECT_EQ(Current(), c.guards ? StateID::BLOCK_STATE : StateID::IDLE_STATE);
    if (c.guards) {
      EXPECT_GT(brain->blockTime, 0);
    }
  }
}

}  // namespace
}  // namespace bot_test
