// The attack decisions: combo steps, the dash-attack follow-ups and their cancellation, the
// chain of dash attacks and the end of a normal blast.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BotTestKit.h"

namespace bot_test {
namespace {

// Compares whole log lines, so looking for state 1 does not match "enter 12".
bool Entered(const std::vector<std::string>& log, StateID id) {
  const std::string line = "enter " + std::to_string(static_cast<int>(id));
  return std::find(log.begin(), log.end(), line) != log.end();
}

// One report about a combo step and the decision expected from it. Rates of 0 and 100 are used so
// that the roll has a certain outcome. queued is the state that waits behind a dash or push;
// kNoQueue means nothing waits.
struct StepCase {
  const char* name;
  bool isHit, isBlocked;
  bool needDash, needPush;
  int breakBlockRate;
  StateID expected;
  StateID queued;
  TaskIndex taskAfter;
};
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

class ComboStepTest : public BotTest, public ::testing::WithParamInterface<StepCase> {};

// The bot stands in step 1 and asks to go on to step 2. A landed step enters step 2 directly, or
// enters a dash or push with step 2 queued behind it. A blocked step either drops to idle with a
// strong attack as the new task, or leaves the bot in step 1 when the roll fails.
TEST_P(ComboStepTest, ALandedStepGoesOnAndABlockedOneMayTurnIntoAStrongAttack) {
  const StepCase& c = GetParam();
  setting.break_block_rate = c.breakBlockRate;
  StartIn(StateID::ATTACK_COMBO_1_STATE);
  brain->currentTask = TaskIndex::WantToAtk;
  AtkStateData step;
  step.needDash = c.needDash;
  step.needPush = c.needPush;
  // Direction and time are set in every case but matter only when needDash is true. The check
  // further down then proves that they reach the dash state's parameter unchanged.
  step.dashDirection = Direction::RIGHT_UP;
  step.dashTime = 0.12f;

  brain->AtkComboThinking(StateID::ATTACK_COMBO_2_STATE, step, c.isHit, c.isBlocked);

  EXPECT_EQ(Current(), c.expected);
  EXPECT_EQ(bot->queueState, c.queued);
  EXPECT_EQ(brain->currentTask, c.taskAfter);
  // These decisions take effect within the call, so no delayed change may be left pending.
  EXPECT_FALSE(brain->isChangingState);
  if (c.expected == StateID::DASH_STATE) {
    const auto* dash = EnteredWith<DashSatetParam>(StateID::DASH_STATE);
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(dash->dashDirection, Direction::RIGHT_UP);
    EXPECT_FLOAT_EQ(dash->dashTime, 0.12f);
  }
  // The push type does not come from the step data; the decision itself has to choose STRONG_MOVE.
  if (c.expected == StateID::PUSH_MOVE_STATE) {
    const auto* push = EnteredWith<PushMoveSatetParam>(StateID::PUSH_MOVE_STATE);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->movePushType, PushType::STRONG_MOVE);
  }
}

constexpr StateID kStep1 = StateID::ATTACK_COMBO_1_STATE;
constexpr StateID kStep2 = StateID::ATTACK_COMBO_2_STATE;
constexpr StateID kNoQueue = StateID::NULL_STATE;

// Two cases fix the priorities. With both needDash and needPush set, the dash wins. With both
// isHit and isBlocked set, the step counts as landed even though a guard break rate of 100 would
// otherwise turn it into a strong attack.
INSTANTIATE_TEST_SUITE_P(Cases, ComboStepTest,
                         ::testing::Values(StepCase{"LandedGoesStraightOn", true, false, false, false, 0,
                                                    kStep2, kNoQueue, TaskIndex::WantToAtk},
                                           StepCase{"LandedDashesToTheNextStep", true, false, true, false, 0,
                                                    StateID::DASH_STATE, kStep2, TaskIndex::WantToAtk},
                                           StepCase{"LandedPushesToTheNextStep", true, false, false, true, 0,
                                                    StateID::PUSH_MOVE_STATE, kStep2, TaskIndex::WantToAtk},
                                           StepCase{"DashComesBeforePush", true, false, true, true, 0,
                                                    StateID::DASH_STATE, kStep2, TaskIndex::WantToAtk},
                                           StepCase{"LandedAndBlockedCountsAsLanded", true, true, false,
                                                    false, 100, kStep2, kNoQueue, TaskIndex::WantToAtk},
                                           StepCase{"BlockedBreaksTheGuard", false, true, false, false, 100,
                                                    StateID::IDLE_STATE, kNoQueue,
                                                    TaskIndex::WantToStrongAtk},
                                           StepCase{"BlockedRunsOut", false, true, false, false, 0, kStep1,
                                                    kNoQueue, TaskIndex::WantToAtk}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MissCase {
  const char* name;
  bool needHitEnemy;
  int stopRate;
  StateID expected;
};
void PrintTo(const MissCase& c, std::ostream* os) {
  *os << c.name;
}

class MissedStepTest : public BotTest, public ::testing::WithParamInterface<MissCase> {};

// Passing false for both hit and block reports a miss. The stop roll comes first and ends the task
// at once; if it fails, the bot waits and then either starts the combo over or goes on to the next
// step.
TEST_P(MissedStepTest, AMissedStepStopsOrGoesOnAfterATenthOfASecond) {
  const MissCase& c = GetParam();
  setting.stop_atk_rate = c.stopRate;
  StartIn(kStep1);
  brain->currentTask = TaskIndex::WantToAtk;
  AtkStateData step;
  step.needHitEnemy = c.needHitEnemy;

  brain->AtkComboThinking(kStep2, step, false, false);

  // A successful stop roll acts immediately, so there is no wait to measure and the timing checks
  // below do not apply.
  if (c.stopRate == 100) {
    EXPECT_EQ(Current(), StateID::IDLE_STATE);
    EXPECT_EQ(brain->currentTask, TaskIndex::None);
    EXPECT_FALSE(brain->isChangingState);
    return;
  }
  EXPECT_TRUE(brain->isChangingState);
  // Brackets the wait: four ticks must be too few and eight must be enough. A change to the delay
  // or to the tick length can break either check.
  Tick(4);
  EXPECT_EQ(Current(), kStep1);
  Tick(4);
  EXPECT_EQ(Current(), c.expected);
  EXPECT_FALSE(brain->isChangingState);
  EXPECT_EQ(brain->currentTask, TaskIndex::WantToAtk);
}

// With needHitEnemy set, a miss sends the bot back to combo step 0; without it, the miss still
// leads to step 2. The last case shows that the stop roll overrides both.
INSTANTIATE_TEST_SUITE_P(Cases, MissedStepTest,
                         ::testing::Values(MissCase{"RequiredHitStartsOver", true, 0,
                                                    StateID::ATTACK_COMBO_0_STATE},
                                           MissCase{"FreeStepGoesOn", false, 0, kStep2},
                                           MissCase{"StopRollEndsTheTask", true, 100, StateID::IDLE_STATE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Steps that keep missing from where the bot stands turn the task into a strong attack, whose rush
// reaches the opponent wherever it is; a step that lands or is blocked starts the count again.
TEST_F(BotTest, StepAfterStepMissedTurnsIntoARush) {
  struct Case {
    const char* name;
    std::vector<char> reports;  // per step: 'm' missed, 'h' landed, 'b' blocked
    bool rushes;
  };
  // A rush needs three misses in a row. In ALandedStepBetween the count goes 1, 2, back to 0, then
  // 1, 2, so four misses in all are still not enough. MissesAfterALandedStep shows that a landed
  // step only restarts the count and does not prevent a later rush.
  const Case cases[] = {
      {"ThreeMisses", {'m', 'm', 'm'}, true},
      {"TwoMisses", {'m', 'm'}, false},
      {"ALandedStepBetween", {'m', 'm', 'h', 'm', 'm'}, false},
      {"ABlockedStepBetween", {'m', 'b', 'm', 'm'}, false},
      {"MissesAfterALandedStep", {'h', 'm', 'm', 'm'}, true},
  };
  AtkStateData step;
  step.needHitEnemy = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brain->ForceStopTask();
    // Leftover misses of the last case are spent on a landed step.
    brain->AtkComboThinking(kStep2, step, true, false);
    bool rushed = false;
    for (char report : c.reports) {
      StartIn(kStep1);
      // Cancels the delayed change that the previous miss left pending, then the task is set again
      // for the next report. The miss count has to survive this call, or three misses could never
      // add up.
      brain->ForceStopTask();
      brain->currentTask = TaskIndex::WantToAtk;
      brain->AtkComboThinking(kStep2, step, report == 'h', report == 'b');
      // Overwritten on each report, so the value compared below is the outcome of the last one. A
      // rush shows as the strong attack task together with a return to idle.
      rushed = brain->currentTask == TaskIndex::WantToStrongAtk && Current() == StateID::IDLE_STATE;
    }
    EXPECT_EQ(rushed, c.rushes);
  }
}

// A follow-up needs all three conditions: the step landed, a dash attack is possible, and the roll
// succeeds. Each failing case takes away exactly one of them.
struct LastStepCase {
  const char* name;
  bool isHit;
  bool canDashAttack;
  int rate;
  bool followUp;
};
void PrintTo(const LastStepCase& c, std::ostream* os) {
  *os << c.name;
}

class LastComboStepTest : public BotTest, public ::testing::WithParamInterface<LastStepCase> {};

TEST_P(LastComboStepTest, ALandedLastStepMayBeFollowedByADashAttack) {
  const LastStepCase& c = GetParam();
  setting.dash_atk_combo_rate = c.rate;
  BotState(StateID::DASH_ATTACK_STATE)->canEnter = c.canDashAttack;
  StartIn(StateID::ATTACK_COMBO_3_STATE);
  brain->currentTask = TaskIndex::WantToAtk;

  brain->EndAtkComboThinking(c.isHit);

  // The follow-up is delayed, so right after the call the bot is still in the last combo step and
  // only the pending flag and the kept task show the decision.
  EXPECT_EQ(Current(), StateID::ATTACK_COMBO_3_STATE);
  EXPECT_EQ(brain->isChangingState, c.followUp);
  EXPECT_EQ(brain->currentTask, c.followUp ? TaskIndex::WantToAtk : TaskIndex::None);
  Tick(20);
  // The follow-up begins with the dash state, not with the dash attack itself. Without a follow-up
  // nothing moves the bot on, however long it waits here.
  EXPECT_EQ(Current(), c.followUp ? StateID::DASH_STATE : StateID::ATTACK_COMBO_3_STATE);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastComboStepTest,
                         ::testing::Values(LastStepCase{"Landed", true, true, 100, true},
                                           LastStepCase{"Missed", false, true, 100, false},
                                           LastStepCase{"NoDashAttackPossible", true, false, 100, false},
                                           LastStepCase{"RollFails", true, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class DelayedDashTest : public BotTest, public ::testing::WithParamInterface<bool> {};

// The parameter tells whether the bot is struck while its follow-up dash is waiting. The same
// setup runs both ways, so the only difference is the ForceStopTask call in the middle.
TEST_P(DelayedDashTest, ABlowDuringTheWaitCancelsTheDelayedDash) {
  const bool hit = GetParam();
  // The bot stands at 50, inside the melee range of 80, and the melee and combo rates are 100. An
  // idle decision that was not held back by the pending dash would therefore pick an attack.
  setting.melee_range = 80;
  setting.dash_atk_strong_rate = 100;
  setting.melee_rate = 100;
  setting.atk_combo_rate = 100;
  PlaceBot(50);
  // Lets the idle state run the real idle decision on each of its checks, so the wait is tested
  // against a bot that is actively looking for something to do.
  BotState(StateID::IDLE_STATE)->onCheck = [this] { brain->IdleStateThinking(); };
  StartIn(StateID::ATTACK_STRONG_STATE);
  brain->currentTask = TaskIndex::WantToStrongAtk;

  brain->EndAtkStrongThinging();
  EXPECT_EQ(Current(), StateID::IDLE_STATE);
  EXPECT_EQ(brain->currentTask, TaskIndex::None);
  EXPECT_TRUE(brain->isChangingState);
  // The dash attack is queued before the dash has even begun, since the dash only leads up to it.
  EXPECT_EQ(bot->queueState, StateID::DASH_ATTACK_STATE);
  Tick(6);
  // Waiting: the idle decision picks nothing although every melee roll would succeed.
  EXPECT_EQ(brain->currentTask, TaskIndex::None);
  EXPECT_FALSE(Entered(log, StateID::DASH_STATE));

  // Plays the part of the blow: it drops the pending change, and the later ticks must not bring
  // the dash back.
  if (hit) brain->ForceStopTask();
  EXPECT_EQ(brain->isChangingState, !hit);
  Tick(30);

  // Looks through the log instead of at the current state, because after 30 ticks the bot may
  // already have left the dash, or have chosen a melee task once it was free to decide.
  EXPECT_EQ(Entered(log, StateID::DASH_STATE), !hit);
  EXPECT_FALSE(brain->isChangingState);
  if (!hit) {
    const auto* dash = EnteredWith<DashSatetParam>(StateID::DASH_STATE);
    ASSERT_NE(dash, nullptr);
    EXPECT_FLOAT_EQ(dash->dashTime, bot->levelPowerInfo->dashAtkStateData.dashTime);
    // The direction is random, so only its range is checked. The bounds rely on the order of the
    // Direction values, from LEFT to RIGHT_DOWN.
    EXPECT_GE(static_cast<int>(dash->dashDirection), static_cast<int>(Direction::LEFT));
    EXPECT_LE(static_cast<int>(dash->dashDirection), static_cast<int>(Direction::RIGHT_DOWN));
    // The dash and the queued dash attack must share one parameter object, so that both use the
    // same direction.
    EXPECT_EQ(bot->queueParam.get(), dash);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedDashTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Hit" : "NotHit"); });

TEST_F(BotTest, FollowUpDashesGoInEveryDirection) {
  setting.dash_atk_strong_rate = 100;
  std::set<Direction> seen;
  // With eight equally likely directions, the chance that a given one is missing after 200 draws
  // is (7/8)^200, about 3 in a million million, so the check below does not fail by bad luck.
  for (int i = 0; i < 200; ++i) {
    StartIn(StateID::ATTACK_STRONG_STATE);
    brain->EndAtkStrongThinging();
    ASSERT_NE(bot->queueParam, nullptr);
    seen.insert(static_cast<const DashSatetParam&>(*bot->queueParam).dashDirection);
    // Cancels the waiting dash so that each round starts afresh. No ticks run in this loop; the
    // direction is read from the queued parameter as soon as the decision is made.
    brain->ForceStopTask();
  }
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(seen.count(Direction::NONE), 0u);
}

// The can fields say whether a state may be entered and the rates whether the roll succeeds. A
// skill needs both, while the chained dash attack has no rate of its own.
struct DashAtkCase {
  const char* name;
  bool canSpecial;
  int specialRate;
  bool canUltimate;
  int ultimateRate;
  bool canDashAttack;
  StateID expected;
  TaskIndex taskAfter;
};
void PrintTo(const DashAtkCase& c, std::ostream* os) {
  *os << c.name;
}

class DashAtkDecisionTest : public BotTest, public ::testing::WithParamInterface<DashAtkCase> {};

// The choices are tried in a fixed order: special skill, ultimate skill, then another dash attack.
// A skill is only set as the task, with the bot going back to idle, whereas a chained attack
// enters the dash within the call.
TEST_P(DashAtkDecisionTest, ADashAttackEndsInASkillOrChainsAnother) {
  const DashAtkCase& c = GetParam();
  setting.end_combo_with_special_rate = c.specialRate;
  setting.end_combo_with_ultimate_rate = c.ultimateRate;
  BotState(StateID::SPECIAL_KI_SKILL_STATE)->canEnter = c.canSpecial;
  BotState(StateID::ULTIMATE_KI_SKILL_STATE)->canEnter = c.canUltimate;
  BotState(StateID::DASH_ATTACK_STATE)->canEnter = c.canDashAttack;
  StartIn(StateID::DASH_ATTACK_STATE);
  // Starts with a task other than None, so the cases that expect None prove that the decision
  // ended it.
  brain->currentTask = TaskIndex::WantToAtk;

  brain->DashAtkThinging();

  EXPECT_EQ(Current(), c.expected);
  EXPECT_EQ(brain->currentTask, c.taskAfter);
  EXPECT_FALSE(brain->isChangingState);
  if (c.expected == StateID::DASH_STATE) {
    EXPECT_EQ(bot->queueState, StateID::DASH_ATTACK_STATE);
    const auto* dash = EnteredWith<DashSatetParam>(StateID::DASH_STATE);
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(bot->queueParam.get(), dash);
  }
}

// SpecialFirst allows everything, which shows the order. ChainsWithoutARoll sets both skill rates
// to 0 and still gets a dash. In NothingToDo the rates of 100 do not help because no state can be
// entered, so the bot stays where it is but loses its task.
INSTANTIATE_TEST_SUITE_P(Cases, DashAtkDecisionTest,
                         ::testing::Values(DashAtkCase{"SpecialFirst", true, 100, true, 100, true,
                                                       StateID::IDLE_STATE, TaskIndex::WantToSpecialMove},
                                           DashAtkCase{"UltimateWithoutSpecial", false, 100, true, 100, true,
                                                       StateID::IDLE_STATE, TaskIndex::WantToUltimateMove},
                                           DashAtkCase{"ChainsWithoutARoll", true, 0, true, 0, true,
                                                       StateID::DASH_STATE, TaskIndex::None},
                                           DashAtkCase{"NothingToDo", false, 100, false, 100, false,
                                                       StateID::DASH_ATTACK_STATE, TaskIndex::None}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlastEndCase {
  const char* name;
  bool canBlast;
  int stopRate;
  bool ends;
};
void PrintTo(const BlastEndCase& c, std::ostream* os) {
  *os << c.name;
}

class BlastEndTest : public BotTest, public ::testing::WithParamInterface<BlastEndCase> {};

// The bot stays in the blast state and keeps its task until the stop roll succeeds or another
// blast is no longer possible. Either reason is enough, and both lead to idle with no task.
TEST_P(BlastEndTest, AFinishedBlastLingersUntilAStopRoll) {
  const BlastEndCase& c = GetParam();
  setting.normal_skill_stop_rate = c.stopRate;
  BotState(StateID::NORMAL_KI_SKILL_STATE)->canEnter = c.canBlast;
  StartIn(StateID::NORMAL_KI_SKILL_STATE);
  brain->currentTask = TaskIndex::WantToNormalMove;

  brain->NormalMoveThinging();

  EXPECT_EQ(Current(), c.ends ? StateID::IDLE_STATE : StateID::NORMAL_KI_SKILL_STATE);
  EXPECT_EQ(brain->currentTask, c.ends ? TaskIndex::None : TaskIndex::WantToNormalMove);
}

// NoKiLeft has a stop rate of 0, so only the refused entry can end the blast there; StopRoll is
// the reverse, with entry allowed and a certain roll.
INSTANTIATE_TEST_SUITE_P(Cases, BlastEndTest,
                         ::testing::Values(BlastEndCase{"Lingers", true, 0, false},
                                           BlastEndCase{"StopRoll", true, 100, true},
                                           BlastEndCase{"NoKiLeft", false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bot_test
