/*
 * Checks how JSON tables become typed records, through three entrances: Resources::Load for
 * fixture files, FromResource for a whole table given as JSON, and get for a single record. Sound
 * input must fill the fields from the keys of the same name. Bad input makes FromResource and get
 * throw a ContentError with the JSON path of the fault, while Load turns the same kind of error
 * into a null result and a log line. The fixture points the resource root at the test content and
 * clears the log before each test, so a logged message belongs to the test that looks for it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/ConfigBattleMap.h"
#include "data/ConfigBoss.h"
#include "data/ConfigChallenges.h"
#include "data/ConfigGameMode.h"
#include "data/ConfigWarrior.h"
#include "data/ConfigWarriorPower.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"

using engine::Json;

namespace {

class ConfigTableReadTest : public ::testing::Test {
 protected:
  // The root is set before a test body loads anything, and the log is emptied so that Contains
  // cannot match a line left by an earlier test.
  void SetUp() override {
    engine::Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    engine::Log::Clear();
  }
  engine::Engine engine;
};

TEST_F(ConfigTableReadTest, FixtureTablesFillEveryFieldByItsName) {
  const auto* warriors = engine::Resources::Load<ConfigWarrior>(ConfigWarrior::kResource);
  ASSERT_NE(warriors, nullptr);
  EXPECT_EQ(warriors->primaryKeyName, "id");
  ASSERT_EQ(warriors->records.size(), 4u);
  // Beta is taken by position rather than by id, because two rows of this fixture table share the
  // id 2.
  const ConfigWarriorRecord& beta = warriors->records[1];
  EXPECT_EQ(beta.id, 2);
  EXPECT_EQ(beta.name, "Beta");
  EXPECT_EQ(beta.avatar, "avatar_beta");
  // For this row both getters give the plain avatar name, with nothing added to it.
  EXPECT_EQ(beta.GetAvatar(), "avatar_beta");
  EXPECT_EQ(beta.GetFullAvatar(), "avatar_beta");
  EXPECT_EQ(beta.config_asset, "beta");
  EXPECT_EQ(beta.unlock_power, 750);
  EXPECT_TRUE(beta.show_on_shop);
  EXPECT_FALSE(warriors->records[2].show_on_shop);

  const auto* power = engine::Resources::Load<ConfigWarriorPower>(ConfigWarriorPower::kResource);
  ASSERT_NE(power, nullptr);
  const ConfigWarriorPowerRecord* level = power->GetRecord(11);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->max_hp, 900);
  EXPECT_EQ(level->def, 7);
  // EXPECT_FLOAT_EQ allows a few units in the last place. That matters for a value such as 0.9,
  // which has no exact binary form.
  EXPECT_FLOAT_EQ(level->max_ki, 120.5f);
  EXPECT_FLOAT_EQ(level->speed_x, 210.0f);
  EXPECT_FLOAT_EQ(level->speed_y, 150.25f);
  EXPECT_FLOAT_EQ(level->damage, 0.9f);

  const auto* maps = engine::Resources::Load<ConfigBattleMap>(ConfigBattleMap::kResource);
  ASSERT_NE(maps, nullptr);
  const ConfigBattleMapRecord* map = maps->GetRecord(2);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->name, "Map Two");
  EXPECT_EQ(map->image, "map_two");
  EXPECT_EQ(map->prefab, "Stage_two");

  const auto* modes = engine::Resources::Load<ConfigGameMode>(ConfigGameMode::kResource);
  ASSERT_NE(modes, nullptr);
  const ConfigGameModeRecord* ladder = modes->GetRecord(2);
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(ladder->name, "Ladder");
  // A negative reward is kept as it stands: the reader checks the kind and the 32-bit range of an
  // integer, not its sign.
  EXPECT_EQ(ladder->reward, -1);
  EXPECT_EQ(ladder->trainer_img, "t2");
  EXPECT_EQ(ladder->rule, "rule two");

  const auto* challenges = engine::Resources::Load<ConfigChallenges>(ConfigChallenges::kResource);
  ASSERT_NE(challenges, nullptr);
  const ConfigChallengesRecord* closer = challenges->GetRecord(1);
  ASSERT_NE(closer, nullptr);
  EXPECT_EQ(closer->name, "Closer");
  EXPECT_EQ(closer->player_id, 101);
  EXPECT_EQ(closer->enemy_id, 1);
  EXPECT_EQ(closer->map_id, 6);
  EXPECT_EQ(closer->difficult, 4);
  EXPECT_EQ(closer->reward, 900);
}

// The seven values all differ, so a reader that mixed up two keys, such as boss_id and power_id,
// would fail. The table is written out here because the fixture folder has no boss table.
TEST_F(ConfigTableReadTest, BossRecordFieldsComeFromTheirOwnKeys) {
  const Json json = Json::parse(R"({"primaryKeyName": "id", "records": [
      {"id": 3, "reward": 10, "boss_id": 20, "map_id": 4, "power_id": 50, "hp": 6000, "difficult": 2}]})");
  auto table = ConfigBoss::FromResource(json, "Boss.json");
  ASSERT_EQ(table->records.size(), 1u);
  const ConfigBossRecord& boss = table->records[0];
  EXPECT_EQ(boss.id, 3);
  EXPECT_EQ(boss.reward, 10);
  EXPECT_EQ(boss.boss_id, 20);
  EXPECT_EQ(boss.map_id, 4);
  EXPECT_EQ(boss.power_id, 50);
  EXPECT_EQ(boss.hp, 6000);
  EXPECT_EQ(boss.difficult, 2);
}

// The rows are pasted in as raw JSON, so a test can put anything into the list: "7" gives a
// records array whose only element is the number 7.
std::string BossTable(const std::string& rows) {
  return R"({"primaryKeyName": "id", "records": [)" + rows + "]}";
}
// A valid boss row whose "hp" value (and anything after it) is `hp`.
std::string BossRow(const std::string& hp) {
  // "hp" comes last so that the argument can carry further keys. Passing 5, "colour": 1 ends the
  // row with "hp": 5, "colour": 1 and so adds an unknown field to a row that is otherwise
  // complete.
  return R"({"id": 0, "reward": 1, "boss_id": 1, "map_id": 1, "power_id": 1, "difficult": 0, "hp": )" + hp +
         "}";
}

// One faulty table and the error it must give. The path is a JSON pointer that counts rows from 0
// and is empty when the fault is the document itself; the message need only occur somewhere in the
// error text.
struct BadTableCase {
  std::string name;
  std::string json;
  std::string path;
  std::string message;
};

TEST_F(ConfigTableReadTest, BadTablesNameTheFileTheJsonPathAndTheFault) {
  // In the "missing field" case the row has only hp and lacks six other fields, and the error
  // names id. The "unknown field" case puts a sound row first, so the path has to say /records/1.
  // The two range cases use plus and minus 3000000000, while an int32 ends at 2147483647 and
  // -2147483648.
  const std::vector<BadTableCase> cases = {
      {"not an object", "[1, 2]", "", "expected a JSON object"},
      {"no key name", R"({"records": []})", "/primaryKeyName", "missing required field"},
      {"key is text", R"({"primaryKeyName": "name", "records": []})", "/primaryKeyName",
       "'name' is not an integer field of ConfigBossRecord"},
      {"no records", R"({"primaryKeyName": "id"})", "/records", "missing required field"},
      {"records not a list", R"({"primaryKeyName": "id", "records": {}})", "/records",
       "expected an array of records"},
      {"unknown table key", R"({"primaryKeyName": "id", "records": [], "version": 2})", "/version",
       "unknown field"},
      {"record not an object", BossTable("7"), "/records/0", "expected a JSON object"},
      {"missing field", BossTable(R"({"hp": 5})"), "/records/0/id", "missing required field"},
      {"unknown field", BossTable(BossRow("5") + ", " + BossRow(R"(5, "colour": 1)")), "/records/1/colour",
       "unknown field"},
      {"text for int", BossTable(BossRow(R"("lots")")), "/records/0/hp", "expected an integer"},
      {"fraction for int", BossTable(BossRow("1.5")), "/records/0/hp", "expected an integer"},
      {"above int32", BossTable(BossRow("3000000000")), "/records/0/hp",
       "integer is outside the 32-bit range"},
      {"below int32", BossTable(BossRow("-3000000000")), "/records/0/hp",
       "integer is outside the 32-bit range"},
  };
  for (const BadTableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A read that does not throw reaches ADD_FAILURE, which records the failure without leaving
    // the loop, so the remaining cases still run.
    try {
      ConfigBoss::FromResource(Json::parse(c.json), "DataTable/ConfigBoss.json");
      ADD_FAILURE() << "expected a content error";
    } catch (const engine::ContentError& e) {
      // No file is opened here. The name handed to FromResource is only carried into the error,
      // and it must come back unchanged.
      EXPECT_EQ(e.file(), "DataTable/ConfigBoss.json");
      EXPECT_EQ(e.jsonPath(), c.path);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Integer fields are accepted as the key whether or not they look like ids, as difficult, def and
// unlock_power show. Float, bool and unknown names are refused with the record type named in the
// message.
TEST_F(ConfigTableReadTest, EveryIntegerFieldAndNoOtherCanKeyATable) {
  struct Case {
    const char* keyName;
    // Wrapping the read in a function lets one list mix three table types that share no base here.
    std::function<void(const Json&)> read;
    const char* refusal;  // null when the key is accepted
  };
  // The returned table is dropped on purpose, since only throwing or not throwing counts.
  const auto boss = [](const Json& j) { (void)ConfigBoss::FromResource(j, "Boss.json"); };
  const auto power = [](const Json& j) { (void)ConfigWarriorPower::FromResource(j, "Power.json"); };
  const auto warrior = [](const Json& j) { (void)ConfigWarrior::FromResource(j, "Warrior.json"); };
  const std::vector<Case> cases = {
      {"difficult", boss, nullptr},
      {"def", power, nullptr},
      {"unlock_power", warrior, nullptr},
      {"max_ki", power, "'max_ki' is not an integer field of ConfigWarriorPowerRecord"},
      {"show_on_shop", warrior, "'show_on_shop' is not an integer field of ConfigWarriorRecord"},
      {"colour", boss, "'colour' is not an integer field of ConfigBossRecord"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyName);
    // With an empty record list no row can cause an error, so a refusal must come from checking
    // the key name itself.
    const Json json = {{"primaryKeyName", c.keyName}, {"records", Json::array()}};
    if (c.refusal == nullptr) {
      EXPECT_NO_THROW(c.read(json));
      // An accepted key is done at this point; the code below expects a throw.
      continue;
    }
    try {
      c.read(json);
      ADD_FAILURE() << "expected a content error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.jsonPath(), "/primaryKeyName");
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
  }
}

// These records are read on their own, outside a table, so the expected path starts at the field,
// as in /max_ki, with no /records/0 before it.
TEST_F(ConfigTableReadTest, OtherFieldKindsRejectTheWrongJsonKind) {
  struct Case {
    const char* record;
    std::function<void(const Json&)> read;
    const char* path;
    const char* message;
  };
  // Each record has all its fields and just one of the wrong kind, so no other fault can be
  // reported first. The number 1 does not count as true for show_on_shop.
  const std::vector<Case> cases = {
      {R"({"id": 1, "max_hp": 1, "def": 1, "max_ki": "full", "speed_x": 1, "speed_y": 1, "damage": 1})",
       [](const Json& j) { (void)j.get<ConfigWarriorPowerRecord>(); }, "/max_ki", "expected a number"},
      {R"({"id": 1, "name": "a", "avatar": "b", "config_asset": "c", "unlock_power": 0, "show_on_shop": 1})",
       [](const Json& j) { (void)j.get<ConfigWarriorRecord>(); }, "/show_on_shop", "expected true or false"},
      {R"({"id": 1, "name": 5, "image": "b", "prefab": "c"})",
       [](const Json& j) { (void)j.get<ConfigBattleMapRecord>(); }, "/name", "expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      c.read(Json::parse(c.record));
      ADD_FAILURE() << "expected a content error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.jsonPath(), c.path);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Single records follow the same strict rule as tables: a key that the record type does not know
// is an error and is not skipped.
TEST_F(ConfigTableReadTest, LoneRecordFromJsonRejectsUnknownFields) {
  const Json good = Json::parse(R"({"id": 0, "name": "A", "reward": 5, "trainer_img": "t", "rule": "r"})");
  EXPECT_EQ(good.get<ConfigGameModeRecord>().reward, 5);
  // The copy differs from the accepted record by one key, so that key alone must cause the throw.
  Json extra = good;
  extra["hint"] = "x";
  EXPECT_THROW((void)extra.get<ConfigGameModeRecord>(), engine::ContentError);
  const Json challenge = Json::parse(
      R"({"id": 0, "name": "A", "player_id": 1, "enemy_id": 2, "map_id": 3, "difficult": 0, "reward": 9})");
  EXPECT_EQ(challenge.get<ConfigChallengesRecord>().enemy_id, 2);
  const Json boss = Json::parse(
      R"({"id": 0, "reward": 1, "boss_id": 7, "map_id": 1, "power_id": 1, "hp": 9, "difficult": 0})");
  EXPECT_EQ(boss.get<ConfigBossRecord>().boss_id, 7);
}

// Load does not pass the content error on. The caller sees null, as for a missing table, and only
// the log tells which file, path and fault were behind it.
TEST_F(ConfigTableReadTest, BrokenResourceLoadsAsNoneAndTheLogNamesFileAndPath) {
  EXPECT_EQ(engine::Resources::Load<ConfigWarrior>("DataTable/BrokenWarrior"), nullptr);
  EXPECT_TRUE(
      engine::Log::Contains(engine::LogLevel::Error, "BrokenWarrior.json: /records/1/colour: unknown field"));
}

TEST_F(ConfigTableReadTest, GetWarriorByIdAgreesWithGetRecord) {
  const auto* warriors = engine::Resources::Load<ConfigWarrior>(ConfigWarrior::kResource);
  ASSERT_NE(warriors, nullptr);
  // The list mixes ids that have a row, the doubled id 2 and the absent id 3. Comparing pointers
  // demands the very same row from both lookups, or null from both.
  for (std::int32_t id : {1, 2, 101, 0, 3, -1}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(warriors->GetWarriorById(id), warriors->GetRecord(id));
  }
  ASSERT_NE(warriors->GetWarriorById(2), nullptr);
  EXPECT_EQ(warriors->GetWarriorById(2)->name, "Beta");  // the earlier of the two rows with id 2
  EXPECT_EQ(warriors->GetWarriorById(3), nullptr);
}

}  // namespace
