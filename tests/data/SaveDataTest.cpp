// The progress record: first start, upgrade, the one write per frame, the day turn, the settings.
#include <gtest/gtest.h>

#include "SaveDataKit.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "data/SaveDataJson.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"

namespace savetest {
namespace {

class SaveDataTest : public SaveDataKit {};

TEST_F(SaveDataTest, FirstStartUnlocksTheFreeWarriorsInTableOrderAndWritesNothingYet) {
  // The day is set before loading, because Load compares it with the stored day and keeps the
  // result in CurDay.
  SetDay(41);
  DataManager* data = Load();

  EXPECT_EQ(data->saveData.unlockCharacter(), (std::vector<std::int32_t>{11, 14, 16}));
  EXPECT_EQ(data->power(), 0);
  EXPECT_EQ(data->saveData.codeVersion(), 2);
  EXPECT_EQ(data->CurDay, 41);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DataManager::kCurDayKey), 41);
  Frame();
  EXPECT_EQ(OnDisk(), "<none>");  // nothing until the first change

  // The first change marks the record as changed and the next frame writes it. The whole text is
  // compared, so field order and the defaults of untouched fields are part of the check.
  data->RaisePower(30);
  Frame();
  EXPECT_EQ(
      OnDisk(),
      R"({"codeVersion":2,"unlockCharacter":[11,14,16],"power":30,"money":0,"rewardVideoView":0,)"
      R"("challengesID":0,"totalPlayMatch":0,"totalWinMatch":0,"bossData":{"bossID":0,"bossDamaged":0},)"
      R"("totalLoginDay":0,"lastLoginDate":0,"lastLogin":"0001-01-01T00:00:00","ratingCounter":0})");
}

// The longest text here is exactly ten characters, so it sits on the limit. None of the three is
// parsed as a damaged record: the free warriors are granted and no notice is queued.
TEST_F(SaveDataTest, TextOfTenCharactersOrFewerIsAFirstStart) {
  for (const char* text : {"", "{}", "0123456789"}) {
    SCOPED_TRACE(text);
    StoreRecord(text);
    DataManager* data = Load();
    EXPECT_EQ(data->saveData.unlockCharacter(), (std::vector<std::int32_t>{11, 14, 16}));
    EXPECT_TRUE(data->pendingNotices().empty());
  }
}

TEST_F(SaveDataTest, OnlyVersionOneGainsTheFreeWarriorsItLacks) {
  struct Case {
    int version;
    std::vector<std::int32_t> stored;
    std::vector<std::int32_t> loaded;
    int loadedVersion;
  };
  // The free warriors are 11, 14 and 16. A version 1 record holding 11, 12, 16 lacks only 14,
  // which is appended at the end without sorting, and the version becomes 2. Versions 0 and 2 keep
  // both their list and their number.
  const Case cases[] = {
      {1, {11, 12, 16}, {11, 12, 16, 14}, 2},  // free 14 was added after this record was written
      {1, {16, 11, 14}, {16, 11, 14}, 2},
      {0, {11, 12}, {11, 12}, 0},
      {2, {11, 12}, {11, 12}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string ids;
    for (std::int32_t id : c.stored)
      ids += (ids.empty() ? "" : ",") + std::to_string(id);
    // Fields left out of the text, such as money, do not stop the record from loading.
    StoreRecord(R"({"codeVersion":)" + std::to_string(c.version) + R"(,"unlockCharacter":[)" + ids +
                R"(],"power":75,"bossData":{"bossID":1,"bossDamaged":40}})");
    DataManager* data = Load();
    EXPECT_EQ(data->saveData.unlockCharacter(), c.loaded);
    EXPECT_EQ(data->saveData.codeVersion(), c.loadedVersion);
    EXPECT_EQ(data->power(), 75);
    EXPECT_EQ(data->saveData.bossData(), (BossData{1, 40}));
  }
}

TEST_F(SaveDataTest, ChangesInOneFrameMakeOneWriteAtItsEnd) {
  DataManager* data = Load();
  // SecureWrites counts the writes made while the lambda runs. Three changes before the first
  // Frame must share one write, and the second Frame must add none.
  const int writes = SecureWrites([&] {
    data->RaisePower(500);
    data->UnlockNewCharacter(500, 12);
    data->UpdatePlayLog(true);
    Frame();
    Frame();  // nothing changed: nothing written
  });
  EXPECT_EQ(writes, 1);
  std::string error;
  const std::optional<GameSaveData> stored = SaveDataFromJson(OnDisk(), error);
  ASSERT_TRUE(stored.has_value()) << error;
  // Raising power by 500 and paying 500 for warrior 12 leaves 0, so the single write holds the
  // state after the last change, not after the first.
  EXPECT_EQ(stored->power(), 0);
  EXPECT_EQ(stored->unlockCharacter(), (std::vector<std::int32_t>{11, 14, 16, 12}));
  EXPECT_EQ(stored->totalWinMatch(), 1);
}

TEST_F(SaveDataTest, AChangeLeftAtQuitIsWritten) {
  DataManager* data = Load();
  data->UpdateChallenges();
  // No Frame runs between the change and the quit, so the quit notification itself has to write
  // the pending record.
  engine::Application::NotifyQuitting();
  std::string error;
  EXPECT_EQ(SaveDataFromJson(OnDisk(), error)->challengesID(), 1);
}

TEST_F(SaveDataTest, ARecordThatWasNeverLoadedIsNeverWritten) {
  StoreRecord(R"({"codeVersion":2,"unlockCharacter":[11,12,13],"power":900,"bossData":{}})");
  const std::string before = OnDisk();
  // I() gives the manager without loading the record. Its memory then holds defaults, and writing
  // them after the boss change would replace the stored power of 900 and the three warriors.
  DataManager* data = DataManager::I();
  data->UpdateBossDamged(10);
  Frame();
  engine::Application::NotifyQuitting();
  EXPECT_EQ(OnDisk(), before);
  // Holding back this write does not count as a failed save.
  EXPECT_FALSE(DataManager::SavesFailed());
}

TEST_F(SaveDataTest, ANewDayResetsTheVideoCountAndWritesAtOnce) {
  struct Case {
    int today;
    bool newDay;
  };
  // The stored day is 40. Only a later day counts as new, whether by one (41) or by many (200);
  // the same day and a clock set back to 39 keep the count of 7.
  for (const Case& c : {Case{41, true}, Case{40, false}, Case{39, false}, Case{200, true}}) {
    SCOPED_TRACE(c.today);
    StoreRecord(R"({"codeVersion":2,"unlockCharacter":[11],"rewardVideoView":7,"bossData":{}})", 40);
    SetDay(c.today);
    DataManager* data = Load();
    EXPECT_EQ(data->saveData.rewardVideoView(), c.newDay ? 0 : 7);
    EXPECT_EQ(data->CurDay, c.newDay ? c.today : 40);
    // The test runs no Frame after loading, so the reset count and the new day must already be
    // stored, and nothing may be left pending.
    std::string error;
    EXPECT_EQ(SaveDataFromJson(OnDisk(), error)->rewardVideoView(), c.newDay ? 0 : 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DataManager::kCurDayKey), c.newDay ? c.today : 40);
    EXPECT_FALSE(data->dirty());
  }
}

TEST_F(SaveDataTest, TheFlagsReadOnlyAStoredOneAsOn) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // A missing key means on, but of the stored values only 1 does; 2 and -1 read as off, just like
  // 0.
  for (const Case& c :
       {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored.value_or(-99));
    for (const char* key : {DataManager::kSoundOnKey, DataManager::kMusicOnKey}) {
      // The key is removed first so that the case without a value does not see the one stored by
      // an earlier case.
      engine::PlayerPrefs::DeleteKey(key);
      if (c.stored) engine::PlayerPrefs::SetInt(key, *c.stored);
    }
    // Nothing is reloaded between the cases, so a changed key has to show in the next read.
    DataManager* data = DataManager::I();
    EXPECT_EQ(data->IsSoundOn(), c.on);
    EXPECT_EQ(data->IsMusicOn(), c.on);
  }
}

TEST_F(SaveDataTest, SettingMusicStoresItAndTellsTheAudio) {
  DataManager* data = DataManager::I();
  std::vector<bool> told;
  // The lambda holds a reference to the local list, so the subscription is removed through its
  // owner before the test ends.
  DataManager::MusicOnChanged().Subscribe([&](bool on) { told.push_back(on); }, this);
  data->IsMusicOn(false);
  data->IsSoundOn(false);
  // The fallback of 9 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DataManager::kMusicOnKey, 9), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DataManager::kSoundOnKey, 9), 0);
  data->IsMusicOn(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DataManager::kMusicOnKey, 9), 1);
  // The sound change in between adds no entry, since this event reports music only.
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  DataManager::MusicOnChanged().UnsubscribeOwner(this);

  // SaveGameDiff takes no argument; it reads the difficulty from GameManager, so that must be set
  // first.
  GameManager::I()->gameDiff = GAME_DIFFICULT::HARD;
  data->SaveGameDiff();
  Restart();
  EXPECT_EQ(data->GetGameDiff(), 2);
}

TEST_F(SaveDataTest, BossDamageVideoCapAndUnlockEdges) {
  DataManager* data = Load();
  data->UpdateBossDamged(350);  // boss 0 has 1000 HP
  // The field holds the health left, 1000 - 350 = 650. A stored 0 stands for a boss not yet hit,
  // which is why the next boss starts at 0.
  EXPECT_EQ(data->saveData.bossData().bossDamaged, 650);
  data->LoadNewBoss();
  EXPECT_EQ(data->saveData.bossData(), (BossData{1, 0}));
  // Nineteen views still leave one; the twentieth reaches the cap.
  for (int i = 0; i < 19; ++i)
    data->UpdateViewVideoCount();
  EXPECT_TRUE(data->CanViewVideo());
  data->UpdateViewVideoCount();
  EXPECT_FALSE(data->CanViewVideo());
  // The shop checks the balance, not the record.
  data->UnlockNewCharacter(800, 13);
  EXPECT_EQ(data->power(), -800);
  EXPECT_TRUE(data->IsUnlockCharacter(13));
}

TEST_F(SaveDataTest, TheBracketRoundTripsThroughTheStore) {
  DataManager* data = Load();
  EXPECT_FALSE(data->LoadTournamentData().has_value());
  TournamentData bracket;
  bracket.currentRound = 1;
  // The ids repeat when the bracket has more places than there are ids, and the flag alternates
  // between 1 and 0, so swapped or lost entries would show in the comparison.
  for (std::size_t i = 0; i < TournamentData::kWarriors; ++i)
    bracket.warriorList[i] = {kWarriorIds[i % std::size(kWarriorIds)], i % 2 == 0 ? 1 : 0};
  bracket.startedAMatch = true;
  ASSERT_TRUE(data->SaveTournamentData(bracket));
  Restart();
  EXPECT_EQ(data->LoadTournamentData(), bracket);
}

TEST_F(SaveDataTest, TheShopsWarriorChoiceOutlivesASceneChange) {
  engine.scenes().Register(3, "Battle", [](engine::Scene&) {});
  GlobalData* global = GlobalData::I();
  EXPECT_EQ(global->char_id, 0);
  global->char_id = 14;
  engine.scenes().LoadScene(3);
  Frame();
  // The same pointer after the load shows that the object itself survived, not that a new one
  // copied the choice.
  EXPECT_EQ(GlobalData::I(), global);
  EXPECT_EQ(GlobalData::I()->char_id, 14);
}

}  // namespace
}  // namespace savetest
