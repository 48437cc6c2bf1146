/*
 * Checks the shipped data tables against each other: key names, numbering, unique ids and
 * references from one table to another. Each test starts from all six tables, loaded through the
 * same coroutine as in the game and copied from the static holders into fixture members. If one of
 * them fails to load, SetUp stops with a fatal failure and the test body is not run, which is why
 * the tests use the tables without null checks. The tables belong to the engine's resource cache,
 * so these pointers are good only while the fixture's engine lives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "data/ConfigDataManager.h"
#include "data/SharedTypes.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace {

// The shipped tables under content/DataTable, loaded the way the game loads them.
class ContentTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    ConfigDataManager* manager = ConfigDataManager::I();
    manager->StartCoroutine(manager->ProgressLoadConfig());
    // The first table is loaded when the coroutine starts and each tick brings the next, so all
    // six are there after five ticks; the sixth lets the coroutine finish.
    for (int frame = 0; frame < 6; ++frame)
      engine.Tick(1.0f / 60);
    // The holders must be copied after the ticks, as they are filled one at a time while loading
    // runs.
    maps = ConfigDataManager::configBattleMap;
    modes = ConfigDataManager::configGameMode;
    warriors = ConfigDataManager::configWarrior;
    power = ConfigDataManager::configWarriorPower;
    challenges = ConfigDataManager::configChallenges;
    bosses = ConfigDataManager::configBoss;
    ASSERT_NE(maps, nullptr);
    ASSERT_NE(modes, nullptr);
    ASSERT_NE(warriors, nullptr);
    ASSERT_NE(power, nullptr);
    ASSERT_NE(challenges, nullptr);
    ASSERT_NE(bosses, nullptr);
  }
  // The holders are static, so they are emptied before the engine member is destroyed and takes
  // the tables with it.
  void TearDown() override {
    ConfigDataManager::configBattleMap = nullptr;
    ConfigDataManager::configGameMode = nullptr;
    ConfigDataManager::configWarrior = nullptr;
    ConfigDataManager::configWarriorPower = nullptr;
    ConfigDataManager::configChallenges = nullptr;
    ConfigDataManager::configBoss = nullptr;
  }

  bool IsWarrior(std::int32_t id) const { return warriors->GetWarriorById(id) != nullptr; }
  bool IsMap(std::int32_t id) const { return maps->GetRecord(id) != nullptr; }

  engine::Engine engine;
  const ConfigBattleMap* maps = nullptr;
  const ConfigGameMode* modes = nullptr;
  const ConfigWarrior* warriors = nullptr;
  const ConfigWarriorPower* power = nullptr;
  const ConfigChallenges* challenges = nullptr;
  const ConfigBoss* bosses = nullptr;
};

TEST_F(ContentTablesTest, EveryTableKeysOnId) {
  // The list holds addresses, so the key strings are compared in place without being copied.
  for (const std::string* key :
       {&maps->primaryKeyName, &modes->primaryKeyName, &warriors->primaryKeyName, &power->primaryKeyName,
        &challenges->primaryKeyName, &bosses->primaryKeyName}) {
    EXPECT_EQ(*key, "id");
  }
}

TEST_F(ContentTablesTest, NumberedTablesRunInOrder) {
  // Map ids start at 1, so the map at position 0 has id 1 and the sixth has id 6. This lets a
  // random position plus one serve as a map id. Boss and challenge ids start at 0 and equal their
  // position.
  ASSERT_EQ(maps->records.size(), 6u);
  for (std::size_t i = 0; i < maps->records.size(); ++i)
    EXPECT_EQ(maps->records[i].id, static_cast<int>(i) + 1);
  ASSERT_FALSE(bosses->records.empty());
  for (std::size_t i = 0; i < bosses->records.size(); ++i)
    EXPECT_EQ(bosses->records[i].id, static_cast<int>(i));
  ASSERT_FALSE(challenges->records.empty());
  for (std::size_t i = 0; i < challenges->records.size(); ++i) {
    EXPECT_EQ(challenges->records[i].id, static_cast<int>(i));
  }
  ASSERT_EQ(modes->records.size(), 5u);
  // The enum value of a mode is used both as a record id and as a position in the table.
  // Reordering the enum or the rows on their own would break this.
  for (GameMode mode :
       {GameMode::TOURNAMENT, GameMode::VERSUS, GameMode::CHALLENGES, GameMode::TRANING, GameMode::BOSS}) {
    const auto id = static_cast<std::int32_t>(mode);
    ASSERT_NE(modes->GetRecord(id), nullptr) << id;
    // Equal addresses prove that the row found by id is also the row at that position.
    EXPECT_EQ(&modes->records[static_cast<std::size_t>(id)], modes->GetRecord(id));
    EXPECT_FALSE(modes->GetRecord(id)->rule.empty());
  }
}

TEST_F(ContentTablesTest, WarriorsAreUniqueAndEnoughCanBeOwnedForATournament) {
  std::set<std::int32_t> ids;
  std::set<std::string> assets;
  int free = 0;
  int ownable = 0;  // free or for sale
  for (const ConfigWarriorRecord& w : warriors->records) {
    SCOPED_TRACE(w.id);
    // insert gives false in second when the value is already in the set, which is how a repeated
    // id shows up.
    EXPECT_TRUE(ids.insert(w.id).second) << "duplicate id";
    EXPECT_TRUE(assets.insert(w.config_asset).second) << "duplicate config_asset";
    EXPECT_FALSE(w.avatar.empty());
    EXPECT_GE(w.unlock_power, 0);
    if (w.unlock_power == 0) ++free;
    // A free warrior counts in both totals, even when the shop does not show it. One priced at 500
    // counts as ownable only if the shop shows it, and otherwise in neither.
    if (w.unlock_power == 0 || w.show_on_shop) ++ownable;
  }
  EXPECT_GE(free, 1);
  EXPECT_GE(ownable, 8);  // the bracket holds eight warriors
  // The daily login hands out these two.
  EXPECT_TRUE(IsWarrior(21000000));
  EXPECT_TRUE(IsWarrior(32000000));
}

// Every form starts on an odd level id L and powers up once, to L + 1; so the sorted table is a
// list of such pairs, at least one per warrior row.
TEST_F(ContentTablesTest, PowerLevelsComeInPairsOfStartAndPowerUp) {
  const auto& levels = power->records;
  // This check has to be fatal, because the loop below reads levels[i + 1] and would run past the
  // end of an odd-sized table.
  ASSERT_EQ(levels.size() % 2, 0u);
  EXPECT_GE(levels.size() / 2, warriors->records.size());
  for (std::size_t i = 0; i < levels.size(); i += 2) {
    const ConfigWarriorPowerRecord& start = levels[i];
    const ConfigWarriorPowerRecord& up = levels[i + 1];
    SCOPED_TRACE(start.id);
    if (i > 0) {
      // levels[i - 1] is the power-up of the pair before. After the pair 11 and 12 the next start
      // must be above 12, and since it must also be odd, 13 is the lowest allowed.
      EXPECT_GT(start.id, levels[i - 1].id) << "ids must ascend";
    }
    EXPECT_EQ(start.id % 2, 1);
    EXPECT_EQ(up.id, start.id + 1);
    // Powering up may leave health, ki and damage equal but must not lower them. Speed and def are
    // not compared.
    EXPECT_GE(up.max_hp, start.max_hp);
    EXPECT_GE(up.max_ki, start.max_ki);
    EXPECT_GE(up.damage, start.damage);
    for (const ConfigWarriorPowerRecord* level : {&start, &up}) {
      EXPECT_GT(level->max_hp, 0);
      EXPECT_GT(level->max_ki, 0);
      EXPECT_GT(level->speed_x, 0);
      EXPECT_GT(level->speed_y, 0);
      EXPECT_GT(level->damage, 0);
    }
  }
}

TEST_F(ContentTablesTest, FighterInfoOfEachWarriorNamesExistingLevelsAndForms) {
  for (const ConfigWarriorRecord& w : warriors->records) {
    const std::string resource = "CharacterInfo/" + w.config_asset;
    // A warrior without an info file is passed over, so rows can be added to the table before
    // their file exists.
    if (!std::filesystem::exists(engine::Resources::Root() / (resource + ".json"))) continue;
    SCOPED_TRACE(resource);
    const engine::Json* info = engine::Resources::LoadJson(resource);
    ASSERT_NE(info, nullptr);
    const auto powerLv = info->at("powerLv").get<std::int32_t>();
    EXPECT_NE(power->GetRecord(powerLv), nullptr);
    // The start level alone is not enough: powering up moves to the next id, so that row must
    // exist too.
    EXPECT_NE(power->GetRecord(powerLv + 1), nullptr);
    // A missing transformLevel reads as 0, which means there is no further form. A positive value
    // is looked up as a warrior id, despite its name.
    const auto transformLevel = info->value("transformLevel", 0);
    if (transformLevel > 0) {
      EXPECT_TRUE(IsWarrior(transformLevel));
    }
  }
}

TEST_F(ContentTablesTest, ModeRecordsPointAtExistingWarriorsAndMaps) {
  std::int32_t lastHp = 0;
  for (const ConfigBossRecord& boss : bosses->records) {
    SCOPED_TRACE(::testing::Message() << "boss " << boss.id);
    EXPECT_TRUE(IsWarrior(boss.boss_id));
    EXPECT_TRUE(IsMap(boss.map_id));
    EXPECT_NE(power->GetRecord(boss.power_id), nullptr);
    EXPECT_GE(boss.difficult, 0);
    EXPECT_LE(boss.difficult, 4);
    // Equal health is allowed, so 1000, 1000, 2000 passes and 2000, 1000 fails. The comparison
    // follows table order, and the first boss is compared with 0.
    EXPECT_GE(boss.hp, lastHp) << "each boss at least as tough as the last";
    lastHp = boss.hp;
  }
  // A challenge fixes both fighters and the map, so all three ids must resolve. Difficulty uses
  // the same 0 to 4 range as the bosses.
  for (const ConfigChallengesRecord& stage : challenges->records) {
    SCOPED_TRACE(::testing::Message() << "challenge " << stage.id);
    EXPECT_TRUE(IsWarrior(stage.player_id));
    EXPECT_TRUE(IsWarrior(stage.enemy_id));
    EXPECT_TRUE(IsMap(stage.map_id));
    EXPECT_GE(stage.difficult, 0);
    EXPECT_LE(stage.difficult, 4);
    EXPECT_GT(stage.reward, 0);
  }
}

}  // namespace
