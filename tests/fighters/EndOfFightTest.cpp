// Victory, death and the player's moves passed on to the bot's brain.

#include <gtest/gtest.h>

#include <vector>

#include "FighterTestKit.h"
#include "fighters/EnumNames.h"

namespace fighter_test {
namespace {

using EndOfFightTest = FighterTest;

// Plays the same death once for each side. One SetHP call on the loser has to bring about
// everything checked after it: both state changes, the move handlers, the loser's panel and the
// reported ending.
TEST_F(EndOfFightTest, TheWinnerEntersVictoryAndTheLoserStaysDead) {
  struct Case {
    const char* name;
    bool playerDies;
  };
  for (const Case& c : {Case{"player dies", true}, Case{"bot dies", false}}) {
    SCOPED_TRACE(c.name);
    // The battle outlives the rebuilt fighters, so the first round's ending would otherwise still
    // be in the list.
    battle.endings.clear();
    BuildFighters();
    player->OnStartFight();
    bot->OnStartFight();
    BaseCharacter* loser = c.playerDies ? static_cast<BaseCharacter*>(player) : bot;
    BaseCharacter* winner = c.playerDies ? static_cast<BaseCharacter*>(bot) : player;
    const FakePanel* panel = c.playerDies ? battle.playerPanel : battle.botPanel;

    // Damage past zero must show as 0 on the panel, not as -20.
    loser->SetHP(-20);
    EXPECT_TRUE(loser->IsDead());
    EXPECT_EQ(loser->currentStateID(), StateID::DEAD_STATE);
    EXPECT_EQ(winner->currentStateID(), StateID::WIN_STATE);
    EXPECT_FALSE(loser->moveHandler->IsLive);
    EXPECT_TRUE(winner->moveHandler->IsLive);
    EXPECT_EQ(panel->hp, 0);
    EXPECT_EQ(panel->maxHp, 1000);
    EXPECT_EQ(battle.endings, std::vector<bool>{!c.playerDies});  // isWin: the bot died

    // A second death call and any transition change nothing.
    winner->ChangeState(StateID::IDLE_STATE);
    // The winner was sent back to idle first, so a second death that made it win again would show
    // in its state below.
    loser->OnDead();
    loser->ChangeState(StateID::HIT_NORMAL_STATE);
    EXPECT_EQ(loser->currentStateID(), StateID::DEAD_STATE);
    EXPECT_EQ(battle.endings.size(), 1u);
    EXPECT_EQ(winner->currentStateID(), StateID::IDLE_STATE);
  }
}

// true: the player dies (and reports the battle end before the bot wins); false: the bot dies (and
// makes the player win before the battle end is reported).
class DeathOrderTest : public FighterTest, public ::testing::WithParamInterface<bool> {};

// Observes the order from inside the winner's victory: the callback notes whether an ending was
// already recorded when WIN_STATE is entered. That must be so when the player dies and not when
// the bot does.
TEST_P(DeathOrderTest, TheLoserReportsTheBattleEndInItsOwnOrder) {
  const bool playerDies = GetParam();
  BuildFighters();
  BaseCharacter* loser = playerDies ? static_cast<BaseCharacter*>(player) : bot;
  BaseCharacter* winner = playerDies ? static_cast<BaseCharacter*>(bot) : player;
  ProbeState* win = Probe(winner, StateID::WIN_STATE);
  bool endedAtVictory = false;
  win->onEnter = [&] { endedAtVictory = !battle.endings.empty(); };
  loser->SetHP(0);
  EXPECT_EQ(endedAtVictory, playerDies);
  EXPECT_EQ(battle.endings, std::vector<bool>{!playerDies});
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathOrderTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "PlayerDies" : "BotDies");
                         });

TEST_F(EndOfFightTest, EveryStateThePlayerEntersReachesTheBotsBrainAndTheBotsOwnDoNot) {
  BuildFighters();
  FakeBrain& brain = *Brain();
  // DEAD_STATE has to come last, because a dead fighter ignores further transitions and later
  // states would never be entered.
  for (int id = 1; id <= static_cast<int>(StateID::DEAD_STATE); ++id) {
    const StateID state = static_cast<StateID>(id);
    SCOPED_TRACE(EnumName(state));
    brain.ResetAlertData();
    player->ChangeState(state);
    ASSERT_FALSE(brain.alerts.empty());
    // Only the first alert is compared, so a state that leads straight on to another may add more.
    EXPECT_EQ(brain.alerts.front(), state);
  }
  // Drops the player's last alert, so an empty list afterwards speaks for the bot's own change
  // alone.
  brain.ResetAlertData();
  bot->ChangeState(StateID::ATTACK_STRONG_STATE);
  EXPECT_TRUE(brain.alerts.empty());
}

}  // namespace
}  // namespace fighter_test
