/*
 * Boots the battle scene without a window and checks its opening, the fighters' starting positions
 * and a forced end of the fight. Each test boots its own battle in SetUp and then drives it by
 * ticking the engine in fixed steps, so the timings are game time and repeat from run to run. The
 * timeline test polls the scene after each tick and keeps the first time it sees each milestone,
 * then measures them all from the fighter's PREPARE animation. The death test must first tick past
 * the opening, because it needs a started fight.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "data/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BaseCharacter.h"
#include "flow/GameBoot.h"

namespace {

constexpr float kDt = game_boot::kFixedDt;

// The real battle scene, built headless from the shipped content.
class OpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_boot::PrepareContent(VALDROME_CONTENT_DIR);
    MatchOptions match;
    match.ai = 0;
    std::string error;
    ASSERT_TRUE(game_boot::BootBattle(engine, match, game_boot::Sheets::OnDemand, error)) << error;
  }
  void TearDown() override { game_boot::ForgetGameWide(); }
  engine::Engine engine;
};

TEST_F(OpeningTest, TimelineFromPrepareToRelease) {
  std::optional<double> prepare, curtain, intro, ready, fight, idle;
  std::optional<StateID> stateBeforeRelease;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    engine.Tick(kDt);
    const double now = engine::Time::timeAsDouble();
    InGameManager* m = InGameManager::I();
    BaseCharacter* p1 = m->playerP1;
    BaseCharacter* p2 = m->npcP2;
    if (p1 == nullptr || p2 == nullptr || !p1->animator) continue;
    const int anim = p1->animator->GetCurrentStateHash();
    if (!prepare && anim == AnimationIndex::PREPARE) prepare = now;
    if (!intro && anim == AnimationIndex::INTRO) intro = now;
    // Looked for only after PREPARE has been seen. The curtain counts as opening once its alpha
    // drops below 1 or the object is gone; one without a CanvasGroup does not count.
    if (engine::GameObject* c = engine::GameObject::Find("CURTAIN_BATTLE"); !curtain && prepare) {
      auto* group = c != nullptr ? c->GetComponent<engine::CanvasGroup>() : nullptr;
      if (c == nullptr || (group != nullptr && group->alpha < 1.0f)) curtain = now;
    }
    InGameGUI* gui = InGameGUI::I();
    // Banners wait at scale 0 and grow when their presentation starts.
    auto shown = [](engine::Transform* banner) {
      return banner != nullptr && banner->gameObject()->activeInHierarchy() && banner->localScale().x > 0;
    };
    if (!ready && shown(gui->readyImg.Get())) ready = now;
    if (!fight && shown(gui->fightImg.Get())) fight = now;
    if (!idle && p1->currentStateID() == StateID::IDLE_STATE && p2->currentStateID() == StateID::IDLE_STATE) {
      idle = now;
    }
    // Overwritten each frame until just before the release at 4.5 s, so it ends up holding the
    // last state seen while the fighters are still held.
    if (prepare && !idle && now - *prepare < 4.49) stateBeforeRelease = p1->currentStateID();
  }
  ASSERT_TRUE(prepare && curtain && intro && ready && fight && idle);
  const double frameTime = kDt + 1e-4;
  EXPECT_NEAR(*curtain - *prepare, 0.5, frameTime);
  EXPECT_NEAR(*intro - *prepare, 1.5, frameTime);
  EXPECT_NEAR(*ready - *prepare, 2.7, frameTime);
  EXPECT_NEAR(*fight - *prepare, 3.7, frameTime);
  EXPECT_NEAR(*idle - *prepare, 4.5, frameTime);
  // The check above would also accept a release one frame early, at about 4.484 s; this one rules
  // that out.
  EXPECT_GE(*idle - *prepare, 4.5 - 1e-4);  // not before
  ASSERT_TRUE(stateBeforeRelease);
  EXPECT_EQ(*stateBeforeRelease, StateID::NULL_STATE);
  EXPECT_TRUE(InGameManager::I()->fightStarted());
}

TEST_F(OpeningTest, FightersFaceEachOtherOnTheirSpawnPoints) {
  for (int frame = 0; frame < 60; ++frame)
    engine.Tick(kDt);
  InGameManager* m = InGameManager::I();
  ASSERT_NE(m->playerP1, nullptr);
  ASSERT_NE(m->npcP2, nullptr);
  EXPECT_LT(m->playerP1->transform()->position().x, m->npcP2->transform()->position().x);
  EXPECT_TRUE(m->playerP1->isFacingRight);
  EXPECT_FALSE(m->npcP2->isFacingRight);
  EXPECT_EQ(m->playerP1->opponent, m->npcP2);
}

}  // namespace

namespace {

// Five seconds of ticks pass the release, which comes 4.5 s after PREPARE. The states are then
// read without another tick, so SetEnemyDead has to switch both fighters itself.
TEST_F(OpeningTest, DebugDeathEndsTheFightOnceByTheNormalPath) {
  for (int frame = 0; frame < 60 * 5; ++frame)
    engine.Tick(kDt);
  InGameManager* m = InGameManager::I();
  ASSERT_TRUE(m->fightStarted());
  m->SetEnemyDead();
  EXPECT_TRUE(m->battleEnded());
  EXPECT_TRUE(m->playerWon());
  EXPECT_EQ(m->npcP2->currentStateID(), StateID::DEAD_STATE);
  EXPECT_EQ(m->playerP1->currentStateID(), StateID::WIN_STATE);
  m->devEndFigher(false);  // the player's death after the end changes nothing of the result
  EXPECT_TRUE(m->playerWon());
  m->SetEnemyDead();  // a second death of the dead bot is ignored
  EXPECT_EQ(m->npcP2->currentStateID(), StateID::DEAD_STATE);
}

}  // namespace
