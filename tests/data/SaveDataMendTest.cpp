// A stored record or store that cannot be trusted never crashes the game or silently loses progress.
#include <gtest/gtest.h>

#include <fstream>

#include "SaveDataKit.h"
#include "data/SaveDataJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace savetest {
namespace {

using engine::Log;
using engine::LogLevel;
using engine::SecurePrefs;

// Adds to the kit a way to find the copies that mending leaves in the store, and the record that a
// first start produces, which is what a player gets when the stored one is unusable.
class SaveDataMendTest : public SaveDataKit {
 protected:
  // Keys of the store that hold a kept-aside copy of `key`.
  static std::vector<std::string> KeptAside(const std::string& key) {
    std::vector<std::string> found;
    for (const std::string& k : SecurePrefs::Keys()) {
      // rfind with position 0 can only match at the start, so this is a prefix test. The part
      // after the prefix varies, which is why tests search for the key instead of naming it.
      if (k.rfind(key + ".corrupt-", 0) == 0) found.push_back(k);
    }
    return found;
  }
  static GameSaveData FirstStart() {
    GameSaveData fresh;
    fresh.InitData();
    return fresh;
  }
};

// One stored text that must be refused as a whole. The name also becomes the last part of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct UnusableRecord {
  const char* name;
  const char* stored;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const UnusableRecord& r, std::ostream* os) {
  *os << r.name;
}

// The first base brings the data folder and helpers, the second brings GetParam.
class SaveDataUnusableTest : public SaveDataMendTest, public ::testing::WithParamInterface<UnusableRecord> {};

TEST_P(SaveDataUnusableTest, IsKeptAsideWithANoticeAndAFreshRecordBegins) {
  StoreRecord(GetParam().stored);
  // Cleared after the record is stored, so the error found below must come from the load.
  Log::Clear();
  DataManager* data = Load();

  EXPECT_EQ(data->saveData, FirstStart());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, File(SecurePrefs::kDataFileName).string()));
  ASSERT_EQ(data->pendingNotices().size(), 1u);
  EXPECT_EQ(data->pendingNotices()[0].kind, SaveNotice::Kind::SaveUnreadable);
  EXPECT_EQ(data->pendingNotices()[0].title, "the save could not be read");

  Frame();
  // The frame writes the fresh record and the restart makes the checks below read what is in the
  // store on disk, not what is left in memory.
  Restart();
  const std::vector<std::string> aside = KeptAside(DataManager::kSaveKey);
  ASSERT_EQ(aside.size(), 1u);
  // The copy must equal the stored text exactly, however broken it is, so that nothing in it is
  // lost.
  EXPECT_EQ(SecurePrefs::GetString(aside[0]), GetParam().stored);
  // The notice must name the key of the copy, or the player could not be told where the old record
  // went.
  EXPECT_NE(data->pendingNotices()[0].detail.find(aside[0]), std::string::npos);
  std::string error;
  EXPECT_EQ(SaveDataFromJson(SecurePrefs::GetString(DataManager::kSaveKey), error), FirstStart());
}

// These texts are refused as a whole, in contrast to values that are merely out of range, which
// are mended one by one below. The first lacks its closing brace. A power of 4294967296 is 2 to
// the 32nd and would become 0 if it were cut to 32 bits. The list holds a record but is not one
// itself.
INSTANTIATE_TEST_SUITE_P(
    Stored, SaveDataUnusableTest,
    ::testing::Values(
        UnusableRecord{"NotJson", R"({"codeVersion":2,"unlockCharacter":[11,12],"power":5)"},
        UnusableRecord{"NoBossData", R"({"codeVersion":2,"unlockCharacter":[11,12,13],"power":4000})"},
        UnusableRecord{"NullBossData",
                       R"({"codeVersion":2,"unlockCharacter":[11,12,13],"power":4000,"bossData":null})"},
        UnusableRecord{"NoUnlockCharacter", R"({"codeVersion":2,"power":4000,"bossData":{"bossID":2}})"},
        UnusableRecord{"NumberAsText",
                       R"({"codeVersion":2,"unlockCharacter":[11],"power":"4000","bossData":{}})"},
        UnusableRecord{"IdAsText",
                       R"({"codeVersion":2,"unlockCharacter":[11,"12"],"power":4000,"bossData":{}})"},
        UnusableRecord{"PowerPastInt32",
                       R"({"codeVersion":2,"unlockCharacter":[11],"power":4294967296,"bossData":{}})"},
        UnusableRecord{"AList", R"([{"codeVersion":2,"unlockCharacter":[11],"bossData":{}}])"}),
    [](const ::testing::TestParamInfo<UnusableRecord>& info) { return std::string(info.param.name); });

// Two unusable records are loaded in one run, yet only one notice waits. TakeNotices hands the
// notices to the caller and leaves the list empty, so the same notice is not shown twice.
TEST_F(SaveDataMendTest, TheNoticeIsRaisedOnceAndHandedOver) {
  StoreRecord("this is not a record at all");
  DataManager* data = DataManager::I();
  data->LoadSaveGameData();
  StoreRecord("{still not a record");
  data->LoadSaveGameData();
  ASSERT_EQ(data->pendingNotices().size(), 1u);
  EXPECT_EQ(data->TakeNotices().size(), 1u);
  EXPECT_TRUE(data->pendingNotices().empty());
}

TEST_F(SaveDataMendTest, ValuesOutOfRangeAreClampedOrDroppedWithALogLine) {
  struct Case {
    const char* stored;                         // the fields that differ from a sound record
    const char* field;                          // named in the log line
    std::function<void(GameSaveData&)> expect;  // the sound record, mended
  };
  // The limits come from the kit's tables: warriors 11 to 16, bosses 0 to 2 with 1000, 2000 and
  // 3000 health, and four challenges. For a single number the nearest allowed value is kept, while
  // a bad entry in the warrior list is dropped and the rest stays.
  const Case cases[] = {
      {R"("power":-250)", "power", [](GameSaveData& r) { r.power() = 0; }},
      {R"("unlockCharacter":[11,99,14])", "99",
       [](GameSaveData& r) {
         // 99 is not in the warrior table, so only that entry goes.
         r.unlockCharacter() = {11, 14};
       }},
      {R"("unlockCharacter":[11,14,11])", "11",
       [](GameSaveData& r) {
         // The second 11 is dropped and the first keeps its place.
         r.unlockCharacter() = {11, 14};
       }},
      {R"("bossData":{"bossID":7})", "bossData.bossID",
       [](GameSaveData& r) {
         // With three bosses the highest allowed bossID is 3, one past the last boss, so 7 becomes
         // 3.
         r.bossData() = {3, 0};
       }},
      {R"("bossData":{"bossID":-1})", "bossData.bossID",
       [](GameSaveData& r) {
         r.bossData() = {0, 0};
       }},
      {R"("bossData":{"bossID":1,"bossDamaged":2500})", "bossData.bossDamaged",
       [](GameSaveData& r) {
         // Boss 1 has 2000 health. Damage stops at 1999, so a boss that is still current keeps at
         // least one point.
         r.bossData() = {1, 1999};
       }},
      {R"("bossData":{"bossID":1,"bossDamaged":-5})", "bossData.bossDamaged",
       [](GameSaveData& r) {
         r.bossData() = {1, 0};
       }},
      {R"("challengesID":9)", "challengesID", [](GameSaveData& r) { r.challengesID() = 4; }},
      {R"("totalPlayMatch":3,"totalWinMatch":5)", "totalWinMatch",
       [](GameSaveData& r) { r.totalPlayMatch() = r.totalWinMatch() = 3; }},
      {R"("lastLoginDate":40)", "lastLoginDate", [](GameSaveData& r) { r.lastLoginDate() = 31; }},
      {R"("ratingCounter":40)", "ratingCounter", [](GameSaveData& r) { r.ratingCounter() = 12; }},
      {R"("rewardVideoView":-3)", "rewardVideoView", [](GameSaveData& r) { r.rewardVideoView() = 0; }},
  };
  // Later keys win in the parser, so a case's fields override the sound ones.
  const std::string sound =
      R"("codeVersion":2,"unlockCharacter":[11,14],"power":300,"bossData":{"bossID":0})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The case text follows the sound fields, so for the first case "power" occurs twice, as 300
    // and then as -250, and the second one is read.
    StoreRecord(std::string("{") + sound + "," + c.stored + "}");
    Log::Clear();
    GameSaveData expected;
    expected.codeVersion() = 2;
    expected.unlockCharacter() = {11, 14};
    expected.power() = 300;
    // The expected record starts out sound and the case changes only its own fields, so the
    // comparison also catches mending that touches anything else.
    c.expect(expected);

    DataManager* data = Load();
    EXPECT_EQ(data->saveData, expected);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.field));
    Frame();  // the mended record is written back
    std::string error;
    EXPECT_EQ(SaveDataFromJson(OnDisk(), error), expected);
  }
}

TEST_F(SaveDataMendTest, AStoreThatCannotBeReadIsNeverWrittenAndTheGameSaysSo) {
  StoreRecord(R"({"codeVersion":2,"unlockCharacter":[11,12,13],"power":4000,"bossData":{}})");
  // Opens, but every read fails (and, unlike a file mode, also for root).
  const std::filesystem::path store = File(SecurePrefs::kDataFileName);
  std::filesystem::create_directory(folder_ / "elsewhere");
  // The real store is moved away and a link to a directory takes its place. The path still exists,
  // so this differs from a first start with no store at all.
  std::filesystem::rename(store, folder_ / "elsewhere" / "kept");
  std::filesystem::create_directory_symlink(folder_ / "elsewhere", store);
  // The bytes are noted before the game runs, to be compared at the end.
  const std::string kept = engine::AtomicFile::ReadFile(folder_ / "elsewhere" / "kept").value();
  Restart();

  DataManager* data = Load();
  EXPECT_EQ(data->saveData, FirstStart());  // plays on from a fresh record in memory
  ASSERT_EQ(data->pendingNotices().size(), 1u);
  EXPECT_EQ(data->pendingNotices()[0].kind, SaveNotice::Kind::SavingOff);
  EXPECT_NE(data->pendingNotices()[0].detail.find(store.string()), std::string::npos);

  // A changed value, the end of a frame and quitting are all tried as occasions to save. The
  // counting hook lets writes through, so a count of 0 means that none was attempted as far as the
  // rename.
  const int writes = SecureWrites([&] {
    data->RaisePower(10);
    Frame();
    engine::Application::NotifyQuitting();
  });
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(DataManager::SavesFailed());
  // A rename onto this path would have replaced the link with a file, so the link still being
  // there is further proof that nothing was written.
  EXPECT_TRUE(std::filesystem::is_symlink(store));
  EXPECT_EQ(engine::AtomicFile::ReadFile(folder_ / "elsewhere" / "kept").value(), kept);
}

TEST_F(SaveDataMendTest, AWrongKeyKeepsTheOldStoreAsideAndTellsThePlayerWhere) {
  StoreRecord(R"({"codeVersion":2,"unlockCharacter":[11,12,13],"power":4000,"bossData":{}})");
  // The stream is a temporary, so the file is closed at the end of this statement and the restart
  // reads the complete new key.
  std::ofstream(File(SecurePrefs::kKeyFileName), std::ios::binary | std::ios::trunc) << std::string(32, 'w');
  Restart();
  Log::Clear();

  DataManager* data = Load();
  EXPECT_EQ(data->saveData, FirstStart());
  // Here the whole store file is set aside under a new name. When only the record inside it is
  // unusable, the copy is a key within the store instead.
  const auto aside = FilesStartingWith("secure.dat.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, aside[0]));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, File(SecurePrefs::kKeyFileName).string()));
  ASSERT_EQ(data->pendingNotices().size(), 1u);
  EXPECT_EQ(data->pendingNotices()[0].title, "the save could not be read");
  EXPECT_NE(data->pendingNotices()[0].detail.find(aside[0]), std::string::npos);
  EXPECT_FALSE(DataManager::SavesFailed());  // the fresh store saves normally
}

TEST_F(SaveDataMendTest, AFailedSaveIsLoggedAndFlagged) {
  DataManager* data = Load();
  EXPECT_FALSE(DataManager::SavesFailed());
  // Returning false makes the write fail just before the rename. The hook stays in place until it
  // is reset, so it must be removed before the later save can succeed.
  engine::AtomicFile::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
  data->RaisePower(10);
  Frame();
  engine::AtomicFile::SetBeforeRenameHook(nullptr);
  EXPECT_TRUE(DataManager::SavesFailed());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, File(SecurePrefs::kDataFileName).string()));
  data->RaisePower(1);  // later saves go through, and the failure is not forgotten
  Frame();
  EXPECT_TRUE(DataManager::SavesFailed());
  std::string error;
  // The failed save lost nothing in memory: the 10 from before it and the 1 after it are both on
  // disk as 11.
  EXPECT_EQ(SaveDataFromJson(OnDisk(), error)->power(), 11);
}

TEST_F(SaveDataMendTest, AnUnusableBracketIsKeptAsideWithANotice) {
  DataManager* data = Load();
  const char* broken = R"({"currentRound":1,"warriorList":[{"warriorID":11}],"startedAMatch":false})";
  // Written straight to the store, because StoreRecord would wipe the folder and can only set the
  // main record. The text is well-formed JSON, so it is its content that makes it unusable as a
  // bracket.
  SecurePrefs::SetString(DataManager::kTournamentKey, broken);
  ASSERT_TRUE(SecurePrefs::Flush());
  EXPECT_FALSE(data->LoadTournamentData().has_value());
  Restart();
  // The original key must be gone and only the copy remain, so the next load finds no bracket and
  // does not stumble over the same text again.
  EXPECT_FALSE(SecurePrefs::HasKey(DataManager::kTournamentKey));
  const std::vector<std::string> aside = KeptAside(DataManager::kTournamentKey);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(SecurePrefs::GetString(aside[0]), broken);
  ASSERT_EQ(data->pendingNotices().size(), 1u);
  // The bracket has its own kind of notice, which keeps its loss apart from that of the main
  // record.
  EXPECT_EQ(data->pendingNotices()[0].kind, SaveNotice::Kind::TournamentUnreadable);
}

}  // namespace
}  // namespace savetest
