// The battle-wide pause and a fighter that freezes the rest of the battle.

#include <gtest/gtest.h>

#include "FighterTestKit.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "fighters/BattlePause.h"
#include "fighters/CheckAtkCollider.h"

namespace fighter_test {
namespace {

using PauseTest = FighterTest;

// Counts exact matches, so a test can check how many frames a state ran without fixing how the two
// fighters' entries interleave.
int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST_F(PauseTest, APausedFighterSkipsItsFrameStopsItsAnimationAndSoundsButStillTakesDirectCalls) {
  BuildFighters();
  ProbeState* idle = Probe(bot, StateID::IDLE_STATE);
  bot->ChangeState(StateID::IDLE_STATE);
  bot->PlaySound(SoundIndex::KI_CHARGE_LOOP);
  engine::AudioSource* loop = bot->audioHandle->Find(SoundIndex::KI_CHARGE_LOOP)->source.Get();
  ASSERT_TRUE(loop->isPlaying());

  BattlePauseEvent().Invoke(true);
  // Cleared after the broadcast, so anything logged from here on would come from a paused frame.
  log.clear();
  Tick(3);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(bot->_isPause);
  EXPECT_FLOAT_EQ(bot->animator->speed, 0.0f);
  EXPECT_TRUE(loop->isPaused());
  // The pause stops the frame step, not the methods: this call still reaches the current state's
  // refresh.
  bot->SetHitDataAndRefresh(HitDataIndexName::ATK_COMBO_2);
  EXPECT_EQ(idle->refreshCount, 1);

  BattlePauseEvent().Invoke(false);
  Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"excuse 1", "check 1"}));
  EXPECT_FLOAT_EQ(bot->animator->speed, 1.0f);
  EXPECT_FALSE(loop->isPaused());
  EXPECT_TRUE(loop->isPlaying());
}

TEST_F(PauseTest, AFighterThatFreezesTheBattleKeepsRunningWhileTheOtherPauses) {
  BuildFighters();
  Probe(player, StateID::SPECIAL_KI_SKILL_STATE);
  Probe(bot, StateID::IDLE_STATE);
  player->ChangeState(StateID::SPECIAL_KI_SKILL_STATE);
  bot->ChangeState(StateID::IDLE_STATE);

  // The fighter that starts the freeze loses canBePause, which keeps the later broadcast from
  // pausing it too.
  player->PauseGame(true);
  EXPECT_FALSE(player->canBePause);
  EXPECT_FALSE(battle.pauseShown);
  // The pause screen raising its own broadcast meanwhile does not reach the frozen-battle owner either.
  BattlePauseEvent().Invoke(true);
  log.clear();
  Tick(2);
  EXPECT_EQ(Count(log, "excuse 19"), 2);
  EXPECT_EQ(Count(log, "excuse 1"), 0);
  EXPECT_FALSE(player->_isPause);
  EXPECT_TRUE(bot->_isPause);

  // Pauses do not stack: the bot was paused by PauseGame and again by the broadcast, yet this one
  // release sets it running.
  player->PauseGame(false);
  EXPECT_TRUE(player->canBePause);
  EXPECT_TRUE(battle.pauseShown);
  log.clear();
  Tick();
  EXPECT_EQ(Count(log, "excuse 19"), 1);
  EXPECT_EQ(Count(log, "excuse 1"), 1);
}

TEST_F(PauseTest, APausedFightersActiveAttackBoxStillLands) {
  BuildFighters();
  Probe(player, StateID::IDLE_STATE);
  Probe(bot, StateID::IDLE_STATE);
  // Switched on by the clip just before the bot freezes the battle; it reaches into the bot's body.
  CheckAtkCollider* box = GiveThePlayerABoxIntoTheBot();
  const int hp = bot->HP();

  bot->PauseGame(true);
  // The player skips its own frame, but its box still does its contact check and takes 2 HP from
  // the bot.
  Tick();
  EXPECT_TRUE(player->_isPause);
  EXPECT_TRUE(box->isChecked);
  EXPECT_EQ(hp - bot->HP(), 2);  // ATK_COMBO_1: twice the damage base of 1
}

TEST_F(PauseTest, AnInactiveFighterHearsNoBroadcast) {
  BuildFighters();
  bot->gameObject()->SetActive(false);
  BattlePauseEvent().Invoke(true);
  EXPECT_FALSE(bot->_isPause);
  bot->gameObject()->SetActive(true);
  // Reactivated, the bot hears broadcasts again, so the earlier silence came from being inactive.
  BattlePauseEvent().Invoke(true);
  EXPECT_TRUE(bot->_isPause);
}

}  // namespace
}  // namespace fighter_test
