// Victory, death and the alerts the player's moves raise for the bot.

#include <gtest/gtest.h>

#include "FighterTestKit.h"

namespace fighter_test {
namespace {

using EndOfFightTest = FighterTest;

TEST_F(EndOfFightTest, TheWinnerEntersVictoryAndTheLoserStaysDead) {
  struct Case {
    const char* name;
    bool playerDies;
  };
  for (const Case& c : {Case{"player dies", true}, Case{"bot dies", false}}) {
    SCOPED_TRACE(c.name);
    BuildFighters();
    player->OnStartFight();
    bot->OnStartFight();
    BaseCharacter* loser = c.playerDies ? static_cast<BaseCharacter*>(player) : bot;
    BaseCharacter* winner = c.playerDies ? static_cast<BaseCharacter*>(bot) : player;
    Hub* panel = c.playerDies ? gui->p1Hub.Get() : gui->p2Hub.Get();

    loser->SetHP(-20);
    EXPECT_TRUE(loser->IsDead());
    EXPECT_EQ(loser->currentStateID(), StateID::DEAD_STATE);
    EXPECT_EQ(winner->currentStateID(), StateID::WIN_STATE);
    EXPECT_FALSE(loser->moveHandler->IsLive);
    EXPECT_TRUE(winner->moveHandler->IsLive);
    EXPECT_EQ(panel->TXT_HP->text, "0/1000");
    EXPECT_FALSE(pauseButton->activeSelf());

    // A second death call and any transition change nothing.
    winner->ChangeState(StateID::IDLE_STATE);
    loser->OnDead();
    loser->ChangeState(StateID::HIT_NORMAL_STATE);
    EXPECT_EQ(loser->currentStateID(), StateID::DEAD_STATE);
    EXPECT_EQ(winner->currentStateID(), StateID::IDLE_STATE);
  }
}

// true: the player dies (and reports the battle end before the bot wins); false: the bot dies (and
// makes the player win before the battle end is reported).
class DeathOrderTest : public FighterTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeathOrderTest, TheLoserReportsTheBattleEndInItsOwnOrder) {
  const bool playerDies = GetParam();
  BuildFighters();
  BaseCharacter* loser = playerDies ? static_cast<BaseCharacter*>(player) : bot;
  BaseCharacter* winner = playerDies ? static_cast<BaseCharacter*>(bot) : player;
  ProbeState* win = Probe(winner, StateID::WIN_STATE);
  InGameManager* manager = InGameManager::I();
  bool endedAtVictory = false;
  win->onEnter = [&] { endedAtVictory = manager->battleEnded(); };
  loser->SetHP(0);
  EXPECT_EQ(endedAtVictory, playerDies);
  EXPECT_TRUE(manager->battleEnded());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathOrderTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "PlayerDies" : "BotDies");
                         });

TEST_F(EndOfFightTest, TheBotHearsOnlyThePlayersAttacksCounterAndSkills) {
  BuildFighters();
  for (int id = 0; id <= static_cast<int>(StateID::DEAD_STATE); ++id) {
    const StateID state = static_cast<StateID>(id);
    SCOPED_TRACE(EnumName(state));
    int expected = BOTControl::NONE;
    if (IsComboState(state)) expected |= BOTControl::ATTACK_NORMAL;
    if (state == StateID::ATTACK_STRONG_STATE) expected |= BOTControl::ATTACK_STRONG;
    if (state == StateID::COUNTER_STATE) expected |= BOTControl::COUNTER;
    if (state == StateID::NORMAL_KI_SKILL_STATE) expected |= BOTControl::NORMAL_SKILL;
    if (state == StateID::ULTIMATE_KI_SKILL_STATE) expected |= BOTControl::ULTIMATE_SKILL;
    if (state == StateID::SPECIAL_KI_SKILL_STATE) expected |= BOTControl::SPECIAL_SKILL;
    bot->botControl->ResetAlertData();
    player->ChangeState(state);
    EXPECT_EQ(bot->botControl->alertFlag, expected);
  }
}

TEST_F(EndOfFightTest, AlertsGatherWithinABotFrameAndTheBotsMovesAlertNobody) {
  BuildFighters();
  bot->botControl->ResetAlertData();
  player->ChangeState(StateID::ATTACK_COMBO_1_STATE);
  player->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  EXPECT_EQ(bot->botControl->alertFlag,
            BOTControl::NONE | BOTControl::ATTACK_NORMAL | BOTControl::ULTIMATE_SKILL);
  bot->ChangeState(StateID::ATTACK_STRONG_STATE);
  EXPECT_FALSE(bot->botControl->HasAlert(BOTControl::ATTACK_STRONG));
}

}  // namespace
}  // namespace fighter_test
