// The match record's own rules: the tournament and versus bot levels, the random map, the level
// step, and what leaving the battle resets.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "FlowTestKit.h"
#include "data/ConfigBattleMap.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/Random.h"

namespace {

// Runs the match record's rule methods straight on the GameManager singleton, with the data tables
// and a new save record loaded but no scene booted. The rules that draw at random are called once
// per seed over a run of fixed seeds, so the levels and maps they give can be collected and yet
// come out the same on each run. The other rules are set up by writing fields of the same
// singleton, calling one method and reading the fields back.
class FlowRecordTest : public FlowGameTest {
 protected:
  void SetUp() override {
    // Goes first: it empties the data folder and prepares the content that the tables and the save
    // record are then loaded from.
    FlowGameTest::SetUp();
    std::string error;
    ASSERT_TRUE(game_boot::LoadGameData(engine, {}, error)) << error;
    DataManager::I()->LoadSaveGameData();
    gm = GameManager::I();
  }
  GameManager* gm = nullptr;
};

struct TournamentCase {
  int played;
  int won;
  std::set<int> levels;  // every level the rule can give, each seen over many draws
};

TEST_F(FlowRecordTest, TheTournamentBotLevelFollowsTheMatchCounters) {
  // An unbeaten run reaches level 4 only past ten matches: 11 played and 11 won gives 4, while 10
  // and 10 still gives 1. One loss in 11 drops the draw to 0 or 1. From 6 to 10 matches the level
  // is 1, and up to 5 it is 0, whatever was won.
  const TournamentCase cases[] = {
      {11, 11, {4}}, {11, 10, {0, 1}}, {20, 20, {4}}, {12, 1, {0, 1}},
      {10, 10, {1}}, {6, 0, {1}},      {5, 5, {0}},   {0, 0, {0}},
  };
  for (const TournamentCase& c : cases) {
    DataManager::I()->saveData.totalPlayMatch() = c.played;
    DataManager::I()->saveData.totalWinMatch() = c.won;
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      engine::Random::InitState(seed);
      gm->RandomEnemyAI();
      seen.insert(gm->enemyAILv);
    }
    // Set equality works both ways: it fails on a level outside the rule and on an expected level
    // that 200 seeds never gave.
    EXPECT_EQ(seen, c.levels) << c.played << " played, " << c.won << " won";
  }
}

TEST_F(FlowRecordTest, VersusOnNormalDrawsOneTwoThreeAtFortyFiftyTenPercent) {
  gm->gameDiff = GAME_DIFFICULT::NORMAL;
  constexpr int kSeeds = 5000;
  std::map<int, int> counts;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    engine::Random::InitState(seed);
    gm->RandomVersusEnemyAI();
    ++counts[gm->enemyAILv];
  }
  // Counted before the lookups below, since operator[] would add a missing level to the map. It
  // also catches a fourth level.
  EXPECT_EQ(counts.size(), 3u);
  // With 5000 draws the standard deviation of a share near one half is about 0.007, so 0.03 leaves
  // some four deviations of room.
  EXPECT_NEAR(counts[1] / double(kSeeds), 0.40, 0.03);
  EXPECT_NEAR(counts[2] / double(kSeeds), 0.50, 0.03);
  EXPECT_NEAR(counts[3] / double(kSeeds), 0.10, 0.03);
}

TEST_F(FlowRecordTest, VersusOnEasyIsAlwaysZeroAndOnHardAlwaysFour) {
  for (const auto& [diff, level] : {std::pair{GAME_DIFFICULT::EASY, 0}, std::pair{GAME_DIFFICULT::HARD, 4}}) {
    gm->gameDiff = diff;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
      engine::Random::InitState(seed);
      gm->RandomVersusEnemyAI();
      ASSERT_EQ(gm->enemyAILv, level) << "difficulty " << static_cast<int>(diff) << ", seed " << seed;
    }
  }
}

TEST_F(FlowRecordTest, TheRandomMapIsEveryMapIdFromOneToTheTableSize) {
  const int maps = static_cast<int>(ConfigDataManager::configBattleMap->records.size());
  ASSERT_GT(maps, 1);
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    engine::Random::InitState(seed);
    gm->RandomMap();
    seen.insert(gm->map_id);
  }
  // Lowest 1, highest `maps` and exactly `maps` distinct ids together leave no room for a gap:
  // with 6 maps the set can only be 1 to 6.
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), maps);
  EXPECT_EQ(static_cast<int>(seen.size()), maps);
}

TEST_F(FlowRecordTest, TheBotLevelStepsUpAndWrapsFromFourToZero) {
  const std::array<std::pair<int, int>, 5> steps = {{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}};
  for (const auto& [from, to] : steps) {
    gm->enemyAILv = from;
    gm->SetEnemyAILevel();
    EXPECT_EQ(gm->GetEnemyAILevel(), to) << "from " << from;
  }
}

TEST_F(FlowRecordTest, ClearToMenuDropsThePowerUpAndHeadsForTheGivenView) {
  gm->isUsedBoostItem = true;
  gm->loadDirection = GameLoadDirection::MENU_TO_INGAME;
  gm->ClearToMenu(ViewIndex::TournamentView);
  EXPECT_FALSE(gm->isUsedBoostItem);
  EXPECT_EQ(gm->defaultViewIndex, ViewIndex::TournamentView);
  EXPECT_EQ(gm->loadDirection, GameLoadDirection::INGAME_TO_MENU);

  // The same singleton goes on from the first half, so the view checked last is the one
  // ClearToMenu stored: a new match must leave it alone.
  gm->isUsedBoostItem = true;
  gm->ResetNewMatch();
  EXPECT_FALSE(gm->isUsedBoostItem);
  EXPECT_EQ(gm->loadDirection, GameLoadDirection::INGAME_TO_INGAME);
  EXPECT_EQ(gm->defaultViewIndex, ViewIndex::TournamentView);
}

}  // namespace
