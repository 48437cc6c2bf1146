// The charge and block decisions: reacting to the player's moves.

#include <gtest/gtest.h>

#include "BotTestKit.h"

namespace bot_test {
namespace {

// blockTime is the value expected on the brain after the decision; 0 means that no block was asked
// for.
struct ChargeCase {
  const char* name;
  bool isMaxKi;
  StateID playerState;  // NULL_STATE: the player does nothing new
  float distance;
  int rate;  // the rate this case is about (see Rates below)
  StateID expected;
  TaskIndex taskAfter;
  float blockTime;
};
void PrintTo(const ChargeCase& c, std::ostream* os) {
  *os << c.name;
}

class ChargeDecisionTest : public BotTest, public ::testing::WithParamInterface<ChargeCase> {};

// A block keeps the charging task, so the bot can return to it afterwards. An attack in answer
// replaces the task and goes through idle.
TEST_P(ChargeDecisionTest, AChargingBotReactsToCloseMovesAndSkills) {
  const ChargeCase& c = GetParam();
  setting.melee_range = 80;
  setting.defend_move_range = 150;
  setting.atk_combo_rate = 100;
  setting.defend_rate = c.rate;
  setting.counter_atk_rate = c.rate;
  setting.counter_strong_atk_rate = c.rate;
  setting.counter_counter_rate = c.rate;
  // Melee can only be rolled when the player does nothing new. In the other cases the result must
  // therefore come from the reaction to the player's move.
  setting.melee_rate = c.playerState == StateID::NULL_STATE ? c.rate : 0;
  PlaceBot(c.distance);
  StartIn(StateID::CHARGE_KI_STATE);
  brain->currentTask = TaskIndex::WantToChargeEnergy;
  // Raises the alert that the decision below reads, so it has to come before that call.
  if (c.playerState != StateID::NULL_STATE) player->ChangeState(c.playerState);

  brain->ChargeEnergyStateThinking(c.isMaxKi);

  EXPECT_EQ(Current(), c.expected);
  EXPECT_EQ(brain->currentTask, c.taskAfter);
  EXPECT_FLOAT_EQ(brain->blockTime, c.blockTime);
}

constexpr StateID kCharge = StateID::CHARGE_KI_STATE;
constexpr StateID kNothing = StateID::NULL_STATE;
constexpr TaskIndex kCharging = TaskIndex::WantToChargeEnergy;

// A combo at exactly 150, the defend_move_range, already counts as far and is ignored, while one
// at 100 is blocked for 1 second. The ultimate is blocked even from 300, with a longer time of
// 3.5, so that range does not limit it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChargeDecisionTest,
    ::testing::Values(ChargeCase{"FullKiEndsTheTask", true, kNothing, 300, 100, StateID::IDLE_STATE,
                                 TaskIndex::None, 0},
                      ChargeCase{"FarComboIsIgnored", false, StateID::ATTACK_COMBO_0_STATE, 150, 100, kCharge,
                                 kCharging, 0},
                      ChargeCase{"CloseComboIsBlocked", false, StateID::ATTACK_COMBO_2_STATE, 100, 100,
                                 StateID::BLOCK_STATE, kCharging, 1.0f},
                      ChargeCase{"CloseComboRollFails", false, StateID::ATTACK_COMBO_0_STATE, 100, 0, kCharge,
                                 kCharging, 0},
                      ChargeCase{"StrongAttackIsAnswered", false, StateID::ATTACK_STRONG_STATE, 100, 100,
                                 StateID::IDLE_STATE, TaskIndex::WantToAtk, 0},
                      ChargeCase{"CounterIsAnswered", false, StateID::COUNTER_STATE, 100, 100,
                                 StateID::IDLE_STATE, TaskIndex::WantToStrongAtk, 0},
                      ChargeCase{"CloseBotGoesForMelee", false, kNothing, 100, 100, StateID::IDLE_STATE,
                                 TaskIndex::WantToAtk, 0},
                      ChargeCase{"FarBotKeepsCharging", false, kNothing, 300, 100, kCharge, kCharging, 0},
                      ChargeCase{"FarUltimateIsBlocked", false, StateID::ULTIMATE_KI_SKILL_STATE, 300, 100,
                                 StateID::BLOCK_STATE, kCharging, 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// One hit on a blocking bot. With kNothing as the player's state there is no new move to react to,
// so only distance and roll decide.
struct BlockCase {
  const char* name;
  StateID playerState;
  float distance;
  int rate;
  StateID expected;
  TaskIndex taskAfter;
  float blockTime;
};
void PrintTo(const BlockCase& c, std::ostream* os) {
  *os << c.name;
}

class BlockDecisionTest : public BotTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockDecisionTest, ABlockingBotThatIsHitMayStrikeBack) {
  const BlockCase& c = GetParam();
  setting.melee_range = 80;
  setting.block_counter_rate = c.rate;
  PlaceBot(c.distance);
  StartIn(StateID::BLOCK_STATE);
  // A starting value that no decision here sets itself: finding 2 afterwards proves that the block
  // time was left alone.
  brain->blockTime = 2;
  if (c.playerState != StateID::NULL_STATE) player->ChangeState(c.playerState);

  brain->BlockStateThinking();

  EXPECT_EQ(Current(), c.expected);
  EXPECT_EQ(brain->currentTask, c.taskAfter);
  EXPECT_FLOAT_EQ(brain->blockTime, c.blockTime);
}

// The combo hit comes from 200, well outside the melee range of 80, and still cuts the block time
// from 2 to 0.4. Without a new move, the bot strikes back only when it is close and the roll
// succeeds: at 50 with rate 100 it does, but at 50 with rate 0 or at 200 with rate 100 it goes on
// blocking.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockDecisionTest,
    ::testing::Values(
        BlockCase{"ComboHitAsksForAShortBlock", StateID::ATTACK_COMBO_1_STATE, 200, 100, StateID::BLOCK_STATE,
                  TaskIndex::None, 0.4f},
        BlockCase{"CloseHitIsAnswered", kNothing, 50, 100, StateID::IDLE_STATE, TaskIndex::WantToAtk, 2},
        BlockCase{"CloseHitRollFails", kNothing, 50, 0, StateID::BLOCK_STATE, TaskIndex::None, 2},
        BlockCase{"FarHitIsNotAnswered", kNothing, 200, 100, StateID::BLOCK_STATE, TaskIndex::None, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bot_test
