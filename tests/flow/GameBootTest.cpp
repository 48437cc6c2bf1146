// The boot path a test, the benchmark, the simulator and the window share: a good match ends in the
// battle scene with the match in the game manager; a bad one is refused with what is wrong.

#include <gtest/gtest.h>

#include <string>

#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "flow/GameBoot.h"

namespace {

class GameBootTest : public ::testing::Test {
 protected:
  void SetUp() override { game_boot::PrepareContent(VALDROME_CONTENT_DIR); }
  void TearDown() override { game_boot::ForgetGameWide(); }
  engine::Engine engine;
};

TEST_F(GameBootTest, AGoodMatchEntersTheBattleWithTheMatchWritten) {
  MatchOptions match;
  match.p1 = 5;
  match.p2 = 3;
  match.map = 2;
  match.mode = "TRANING";
  match.ai = 4;
  std::string error;
  ASSERT_TRUE(game_boot::BootBattle(engine, match, game_boot::Sheets::OnDemand, error)) << error;
  engine.Tick(game_boot::kFixedDt);
  ASSERT_NE(engine.scenes().GetActiveScene(), nullptr);
  EXPECT_EQ(engine.scenes().GetActiveScene()->buildIndex(), game_boot::kBattleScene);
  const GameManager* gm = GameManager::I();
  EXPECT_EQ(gm->player_id, 5);
  EXPECT_EQ(gm->npc_id, 3);
  EXPECT_EQ(gm->map_id, 2);
  EXPECT_EQ(gm->gameMode, GameMode::TRANING);
  EXPECT_EQ(gm->enemyAILv, 4);
}

struct BadMatch {
  const char* name;
  MatchOptions match;
  const char* error;
};

TEST_F(GameBootTest, ABadMatchIsRefusedWithTheIdAndTheTable) {
  const BadMatch cases[] = {
      {"player", {.p1 = 999}, "--p1 999: no warrior with that id in DataTable/ConfigWarrior"},
      {"bot", {.p2 = -1}, "--p2 -1: no warrior with that id in DataTable/ConfigWarrior"},
      {"map", {.map = 999}, "--map 999: no map with that id in DataTable/ConfigBattleMap"},
      {"mode", {.mode = "ARCADE"}, "--mode ARCADE: expected VERSUS, TRANING, BOSS, CHALLENGES or TOURNAMENT"},
      {"level", {.ai = 5}, "--ai 5: the bot levels are 0 to 4"},
  };
  for (const BadMatch& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(game_boot::LoadGameData(engine, c.match, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
