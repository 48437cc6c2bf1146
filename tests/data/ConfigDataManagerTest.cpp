/*
 * Runs the table-loading coroutine frame by frame against a fixture folder and checks which static
 * table holders are filled after each step, then draws random map ids against the loaded map
 * table. The resource root has to be set before loading starts, because the first table is read as
 * soon as the coroutine is started. Later tables arrive one per engine tick. The holders are
 * static and outlast a test, so the fixture empties them on both sides of it.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "data/ConfigDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

namespace {

// Starting from six null holders means that a filled one can only come from the load under test.
void ClearHolders() {
  ConfigDataManager::configBattleMap = nullptr;
  ConfigDataManager::configGameMode = nullptr;
  ConfigDataManager::configWarrior = nullptr;
  ConfigDataManager::configWarriorPower = nullptr;
  ConfigDataManager::configChallenges = nullptr;
  ConfigDataManager::configBoss = nullptr;
}

// Which holders are filled, in loading order.
std::array<bool, 6> Filled() {
  // The order must match the columns of afterStep below, since the two arrays are compared
  // position by position.
  return {ConfigDataManager::configBattleMap != nullptr,  ConfigDataManager::configGameMode != nullptr,
          ConfigDataManager::configWarrior != nullptr,    ConfigDataManager::configWarriorPower != nullptr,
          ConfigDataManager::configChallenges != nullptr, ConfigDataManager::configBoss != nullptr};
}

class ConfigDataManagerTest : public ::testing::Test {
 protected:
  // The fixture folder holds five of the six tables: there is no ConfigBoss.
  void SetUp() override {
    engine::Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    ClearHolders();
  }
  // The tables die with the engine's resource cache.
  void TearDown() override { ClearHolders(); }

  engine::CoroutineHandle StartLoading() {
    ConfigDataManager* manager = ConfigDataManager::I();
    return manager->StartCoroutine(manager->ProgressLoadConfig());
  }

  // As a fixture member the engine outlives TearDown, so the holders are emptied while their
  // tables still exist.
  engine::Engine engine;
};

TEST_F(ConfigDataManagerTest, LoadsOneTablePerFrameAndAMissingTableLeavesItsHolderEmpty) {
  const std::array<std::array<bool, 6>, 6> afterStep = {{
      {true, false, false, false, false, false},
      {true, true, false, false, false, false},
      {true, true, true, false, false, false},
      {true, true, true, true, false, false},
      {true, true, true, true, true, false},
      {true, true, true, true, true, false},  // the boss table is missing
  }};
  engine::CoroutineHandle loading = StartLoading();
  ASSERT_TRUE(loading);
  // Row 0 is checked before the first tick, so the first table must already be loaded by
  // StartCoroutine itself. Each later row is checked after one more tick.
  for (std::size_t step = 0; step < afterStep.size(); ++step) {
    SCOPED_TRACE(::testing::Message() << "step " << step + 1);
    EXPECT_EQ(Filled(), afterStep[step]);
    EXPECT_TRUE(engine.coroutines().IsRunning(loading));
    engine.Tick(1.0f / 60);
  }
  EXPECT_FALSE(engine.coroutines().IsRunning(loading));  // ends after the sixth wait
  // Compares addresses, not contents: a second copy of the warrior table would fail here.
  EXPECT_EQ(ConfigDataManager::configWarrior,
            engine::Resources::Load<ConfigWarrior>(ConfigWarrior::kResource));  // the cached table itself
}

TEST_F(ConfigDataManagerTest, RandomMapIdIsAlwaysAnExistingMapFromOneToSix) {
  StartLoading();
  const ConfigBattleMap* maps = ConfigDataManager::configBattleMap;
  ASSERT_NE(maps, nullptr);
  ASSERT_EQ(maps->records.size(), 6u);
  std::set<std::int32_t> drawn;
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    engine::Random::InitState(seed);
    // A draw of 0 to 5 plus 1 gives ids 1 to 6. The seeds are fixed, so the set of drawn ids is
    // the same on each run.
    const std::int32_t mapId = engine::Random::Range(0, static_cast<int>(maps->records.size())) + 1;
    ASSERT_GE(mapId, 1);
    ASSERT_LE(mapId, 6);
    ASSERT_NE(maps->GetRecord(mapId), nullptr);
    drawn.insert(mapId);
  }
  EXPECT_EQ(drawn.size(), 6u);
}

}  // namespace
