// The alerts the player's moves raise for the bot: which states raise which, gathered within one
// bot frame.

#include <gtest/gtest.h>

#include "BotTestKit.h"
#include "fighters/EnumNames.h"

namespace bot_test {
namespace {

TEST_F(BotTest, TheBotHearsOnlyThePlayersAttacksCounterAndSkills) {
  // Relies on the state ids running without gaps from 0 to DEAD_STATE; a state added after
  // DEAD_STATE would not be visited.
  for (int id = 0; id <= static_cast<int>(StateID::DEAD_STATE); ++id) {
    const StateID state = static_cast<StateID>(id);
    SCOPED_TRACE(EnumName(state));
    // The whole mask is compared, so a state that raises an extra alert fails just like one that
    // raises none.
    int expected = BOTControl::NONE;
    if (IsComboState(state)) expected |= BOTControl::ATTACK_NORMAL;
    if (state == StateID::ATTACK_STRONG_STATE) expected |= BOTControl::ATTACK_STRONG;
    if (state == StateID::COUNTER_STATE) expected |= BOTControl::COUNTER;
    if (state == StateID::NORMAL_KI_SKILL_STATE) expected |= BOTControl::NORMAL_SKILL;
    if (state == StateID::ULTIMATE_KI_SKILL_STATE) expected |= BOTControl::ULTIMATE_SKILL;
    if (state == StateID::SPECIAL_KI_SKILL_STATE) expected |= BOTControl::SPECIAL_SKILL;
    // Alerts add up until they are reset, so without this the flags of earlier states would spill
    // into the next comparison.
    brain->ResetAlertData();
    player->ChangeState(state);
    EXPECT_EQ(brain->alertFlag, expected);
  }
}

TEST_F(BotTest, AlertsGatherWithinABotFrameAndTheBotsMovesAlertNobody) {
  brain->ResetAlertData();
  player->ChangeState(StateID::ATTACK_COMBO_1_STATE);
  player->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  // The second move must not replace the first: both bits are expected together.
  EXPECT_EQ(brain->alertFlag, BOTControl::NONE | BOTControl::ATTACK_NORMAL | BOTControl::ULTIMATE_SKILL);
  bot->ChangeState(StateID::ATTACK_STRONG_STATE);
  EXPECT_FALSE(brain->HasAlert(BOTControl::ATTACK_STRONG));
}

}  // namespace
}  // namespace bot_test
