// The move decision: steering, arriving, and the player's skills seen as alerts.

#include <gtest/gtest.h>

#include "BotTestKit.h"

namespace bot_test {
namespace {

// Checks what a moving bot decides from its task, its distance and the player's skills. The first
// table calls MoveStateThinking once and compares state, direction, task and rest time. The second
// lets the player enter a state, confirms the alert flag this raises, then runs the decision to
// see whether the bot blocks, answers or walks on. Both use probes, so no real movement or skill
// runs. The last test keeps the bot's own states and measures over many frames how long a block
// lasts.
struct MoveCase {
  const char* name;
  TaskIndex task;
  float dx, dy;  // bot relative to the player
  float actionDelay;
  StateID expected;
  engine::Vector2 direction;
  TaskIndex taskAfter;
  float restAfter;
};
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class MoveDecisionTest : public BotTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveDecisionTest, TheBotSteersAtTheOpponentUntilItsTaskCanStart) {
  const MoveCase& c = GetParam();
  setting.melee_range = 80;
  setting.strong_atk_range = 200;
  setting.action_delay = c.actionDelay;
  PlaceBot(c.dx, c.dy);
  StartIn(StateID::MOVE_STATE);
  brain->currentTask = c.task;
  // A direction no unit vector can have. An expected {0, 0} then proves that the decision cleared
  // the direction, and a walking case proves that it wrote a new one.
  brain->moveDirection = {9, 9};

  brain->MoveStateThinking();

  EXPECT_EQ(Current(), c.expected);
  EXPECT_NEAR(brain->moveDirection.x, c.direction.x, 1e-5f);
  EXPECT_NEAR(brain->moveDirection.y, c.direction.y, 1e-5f);
  EXPECT_EQ(brain->currentTask, c.taskAfter);
  EXPECT_FLOAT_EQ(brain->restTime, c.restAfter);
  // Only the run-in may queue the strong attack. In the other cases a queued state would mean that
  // an attack follows without having been decided.
  const bool runIn = c.expected == StateID::PUSH_MOVE_STATE;
  EXPECT_EQ(bot->queueState, runIn ? StateID::ATTACK_STRONG_STATE : StateID::NULL_STATE);
  if (runIn) {
    const auto* push = EnteredWith<PushMoveSatetParam>(StateID::PUSH_MOVE_STATE);
    // EnteredWith uses a dynamic cast, so null means that the state was entered with no parameter
    // or one of another type.
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->movePushType, PushType::STRONG_MOVE);
  }
}

constexpr TaskIndex kAtk = TaskIndex::WantToAtk;
constexpr TaskIndex kStrong = TaskIndex::WantToStrongAtk;
constexpr TaskIndex kCounter = TaskIndex::WantToCounter;
constexpr TaskIndex kNone = TaskIndex::None;

// The direction is the unit vector from bot to player. At (300, 400) the distance is 500, which
// gives (-300, -400) / 500 = (-0.6, -0.8). A strong attack runs in at 150, between 80 and 200, but
// with a delay of 0.4 it goes to idle and rests first, keeping its task. At 50 it is already
// inside melee range and the task is dropped, while a normal attack or a counter starts there.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveDecisionTest,
    ::testing::Values(
        MoveCase{"FarAttackWalksLeft", kAtk, 300, 0, 0, StateID::MOVE_STATE, {-1, 0}, kAtk, 0},
        MoveCase{"FarAttackWalksRight", kAtk, -300, 0, 0, StateID::MOVE_STATE, {1, 0}, kAtk, 0},
        MoveCase{"FarAttackFliesDiagonally", kAtk, 300, 400, 0, StateID::MOVE_STATE, {-0.6f, -0.8f}, kAtk, 0},
        MoveCase{"AttackInRunInRangeKeepsWalking", kAtk, 150, 0, 0, StateID::MOVE_STATE, {-1, 0}, kAtk, 0},
        MoveCase{"FarStrongWalks", kStrong, 300, 0, 0, StateID::MOVE_STATE, {-1, 0}, kStrong, 0},
        MoveCase{"StrongRunsIn", kStrong, 150, 0, 0, StateID::PUSH_MOVE_STATE, {0, 0}, kStrong, 0},
        MoveCase{"StrongRestsFirst", kStrong, 150, 0, 0.4f, StateID::IDLE_STATE, {0, 0}, kStrong, 0.4f},
        MoveCase{"AttackArrives", kAtk, 50, 0, 0, StateID::ATTACK_COMBO_0_STATE, {0, 0}, kAtk, 0},
        MoveCase{"AttackRestsFirst", kAtk, 50, 0, 0.4f, StateID::IDLE_STATE, {0, 0}, kAtk, 0.4f},
        MoveCase{"CounterArrives", kCounter, -50, 0, 0, StateID::COUNTER_STATE, {0, 0}, kCounter, 0},
        MoveCase{"StrongInMeleeIsDropped", kStrong, 50, 0, 0, StateID::IDLE_STATE, {0, 0}, kNone, 0},
        MoveCase{"NoTaskInMeleeGoesIdle", kNone, 50, 0, 0, StateID::IDLE_STATE, {0, 0}, kNone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One state entered by the player and the reaction expected from the bot. A defendRate of 100 or 0
// makes the block roll certain to pass or fail, so no case depends on the seed.
struct AlertCase {
  const char* name;
  StateID playerState;
  int defendRate;
  std::int32_t expectedFlags;
  StateID expected;
  float blockTime;
  TaskIndex taskAfter;
};
void PrintTo(const AlertCase& c, std::ostream* os) {
  *os << c.name;
}

class MoveAlertTest : public BotTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(MoveAlertTest, ThePlayersSkillsMakeTheMovingBotBlockOrAnswer) {
  const AlertCase& c = GetParam();
  setting.melee_range = 80;
  setting.strong_atk_range = 200;
  setting.defend_rate = c.defendRate;
  // Both answer rates are 100 in all cases, so the blocked ones also show that blocking takes
  // precedence over answering.
  setting.counter_ultimate_skill_rate = 100;
  setting.counter_special_skill_rate = 100;
  // Beyond both ranges, so the bot cannot arrive and just keeps walking when no alert makes it
  // react.
  PlaceBot(300);
  StartIn(StateID::MOVE_STATE);
  brain->currentTask = TaskIndex::WantToAtk;

  // The alert comes from the player's state change itself. It must follow StartIn, which would
  // erase it, and the flag is read before the decision gets a chance to use it up.
  player->ChangeState(c.playerState);
  EXPECT_EQ(brain->alertFlag, c.expectedFlags);
  brain->MoveStateThinking();

  EXPECT_EQ(Current(), c.expected);
  EXPECT_FLOAT_EQ(brain->blockTime, c.blockTime);
  EXPECT_EQ(brain->currentTask, c.taskAfter);
}

constexpr std::int32_t kNoAlert = BOTControl::NONE;

// With the block roll failing, a blast is ignored and the bot walks on with its attack, whereas an
// ultimate or special sends it to idle with the matching skill as its new task. A blocked blast
// asks for 1.5 s and the two big skills for 3.5 s; the attack task is kept in both.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveAlertTest,
    ::testing::Values(
        AlertCase{"BlastIsBlocked", StateID::NORMAL_KI_SKILL_STATE, 100, kNoAlert | BOTControl::NORMAL_SKILL,
                  StateID::BLOCK_STATE, 1.5f, kAtk},
        AlertCase{"UltimateIsBlockedLong", StateID::ULTIMATE_KI_SKILL_STATE, 100,
                  kNoAlert | BOTControl::ULTIMATE_SKILL, StateID::BLOCK_STATE, 3.5f, kAtk},
        AlertCase{"SpecialIsBlockedLong", StateID::SPECIAL_KI_SKILL_STATE, 100,
                  kNoAlert | BOTControl::SPECIAL_SKILL, StateID::BLOCK_STATE, 3.5f, kAtk},
        AlertCase{"UnblockedBlastIsIgnored", StateID::NORMAL_KI_SKILL_STATE, 0,
                  kNoAlert | BOTControl::NORMAL_SKILL, StateID::MOVE_STATE, 0, kAtk},
        AlertCase{"UltimateIsAnswered", StateID::ULTIMATE_KI_SKILL_STATE, 0,
                  kNoAlert | BOTControl::ULTIMATE_SKILL, StateID::IDLE_STATE, 0,
                  TaskIndex::WantToUltimateMove},
        AlertCase{"SpecialIsAnswered", StateID::SPECIAL_KI_SKILL_STATE, 0,
                  kNoAlert | BOTControl::SPECIAL_SKILL, StateID::IDLE_STATE, 0, TaskIndex::WantToSpecialMove},
        AlertCase{"DashRaisesNothing", StateID::DASH_STATE, 100, kNoAlert, StateID::MOVE_STATE, 0, kAtk},
        AlertCase{"BlockRaisesNothing", StateID::BLOCK_STATE, 100, kNoAlert, StateID::MOVE_STATE, 0, kAtk},
        AlertCase{"ChargeRaisesNothing", StateID::CHARGE_KI_STATE, 100, kNoAlert, StateID::MOVE_STATE, 0,
                  kAtk}),
    [](const auto& info) { return std::string(info.param.name); });

// With the fighter's own move, block and idle states: the block lasts at least as long as the
// bot asked for.
using BotWithRealStatesTest = fighter_test::FighterTest;

TEST_F(BotWithRealStatesTest, AnUltimateSeenWhileMovingKeepsTheBotBlockingForAtLeastItsTime) {
  BuildFighters<PlayerControl, NpcControl, BOTControl>();
  BOTControl* brain = bot->GetComponent<BOTControl>();
  ASSERT_NE(brain, nullptr);
  BOTSetting setting;
  setting.melee_range = 80;
  setting.strong_atk_range = 200;
  setting.defend_rate = 100;
  brain->botParam = &setting;
  // Replaces just the player's ultimate, so entering it can raise the alert without playing the
  // skill. The bot's states stay real, because their timing is what is measured.
  Probe(player, StateID::ULTIMATE_KI_SKILL_STATE);
  bot->transform()->SetPosition({400, 50, 0});
  brain->currentTask = TaskIndex::WantToAtk;
  bot->ChangeState(StateID::MOVE_STATE);
  // Lets the bot settle into walking, so the block that follows is an answer to the ultimate and
  // not part of starting to move.
  Tick(5);
  ASSERT_EQ(bot->currentStateID(), StateID::MOVE_STATE);

  player->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  Tick();
  ASSERT_EQ(bot->currentStateID(), StateID::BLOCK_STATE);
  // Starts at 1 to count the tick above, which already brought the bot into the block.
  int frames = 1;
  // The limit of 600 frames, ten seconds at 60 a second, ends the loop if the bot never stops
  // blocking.
  while (bot->currentStateID() == StateID::BLOCK_STATE && frames < 600) {
    Tick();
    ++frames;
  }
  const float seconds = static_cast<float>(frames) / 60.0f;
  EXPECT_GE(seconds, BOTControl::kBlockBigSkill);
  // The block may overrun by less than 0.1 s, which is six frames, to allow for the steps between
  // the timer ending and the state changing.
  EXPECT_LT(seconds, BOTControl::kBlockBigSkill + 0.1f);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
  // The attack task is gone once the block is over, although the table above finds it still set
  // right after the block begins.
  EXPECT_EQ(brain->currentTask, TaskIndex::None);
}

}  // namespace
}  // namespace bot_test
