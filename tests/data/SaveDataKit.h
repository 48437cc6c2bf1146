#pragma once
// A fresh data folder, an engine whose frames end (and so write the record), small warrior, boss and
// challenge tables, and a device clock set to a chosen day.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "../engine/prefs/TempDataFolder.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"

namespace savetest {

// Warriors 11..16; the free ones sit at table positions 0, 3 and 5.
inline constexpr std::int32_t kWarriorIds[] = {11, 12, 13, 14, 15, 16};
inline constexpr std::int32_t kPrices[] = {0, 500, 800, 0, 1200, 0};
inline constexpr std::int32_t kBossHp[] = {1000, 2000, 3000};
inline constexpr int kChallenges = 4;

// Local noon on day `dayOfYear` of 2025 (not a leap year).
inline engine::Clock::TimePoint Noon(int dayOfYear) {
  std::tm local{};
  local.tm_year = 2025 - 1900;
  local.tm_mon = 0;
  local.tm_mday = dayOfYear;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class SaveDataKit : public engine::testsupport::TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    warriors_.primaryKeyName = "id";
    for (std::size_t i = 0; i < std::size(kWarriorIds); ++i) {
      ConfigWarriorRecord& w = warriors_.records.emplace_back();
      w.id = kWarriorIds[i];
      w.unlock_power = kPrices[i];
    }
    bosses_.primaryKeyName = "id";
    for (std::size_t i = 0; i < std::size(kBossHp); ++i) {
      ConfigBossRecord& b = bosses_.records.emplace_back();
      b.id = static_cast<std::int32_t>(i);
      b.hp = kBossHp[i];
    }
    challenges_.primaryKeyName = "id";
    for (int i = 0; i < kChallenges; ++i)
      challenges_.records.emplace_back().id = i;
    ConfigDataManager::configWarrior = &warriors_;
    ConfigDataManager::configBoss = &bosses_;
    ConfigDataManager::configChallenges = &challenges_;
    SetDay(100);
  }

  void TearDown() override {
    ConfigDataManager::ClearTables();
    TempDataFolder::TearDown();
  }

  static void SetDay(int dayOfYear) {
    const engine::Clock::TimePoint now = Noon(dayOfYear);
    engine::Clock::SetSource([now] { return now; });
    engine::Clock::Reload();
  }

  // An empty data folder, as before the first start (the clock's own stored time included).
  void Wipe() {
    Restart();
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      std::filesystem::remove_all(entry.path());
  }

  // A data folder holding only `text` as the saved record, as an earlier run would have left it.
  void StoreRecord(const std::string& text, int curDay = 100) {
    Wipe();
    engine::SecurePrefs::SetString(DataManager::kSaveKey, text);
    engine::PlayerPrefs::SetInt(DataManager::kCurDayKey, curDay);
    ASSERT_TRUE(engine::SecurePrefs::Flush());
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    Restart();
  }

  // The record as it is on disk now.
  static std::string OnDisk() {
    Restart();
    return engine::SecurePrefs::GetString(DataManager::kSaveKey, "<none>");
  }

  DataManager* Load() {
    DataManager* data = DataManager::I();
    data->LoadSaveGameData();
    return data;
  }

  void Frame() { engine.Tick(1.0f / 60.0f); }

  // Writes of secure.dat that reached the rename while `run` ran.
  int SecureWrites(const std::function<void()>& run) {
    int writes = 0;
    const std::filesystem::path file = File(engine::SecurePrefs::kDataFileName);
    engine::AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path& target) {
      if (target == file) ++writes;
      return true;
    });
    run();
    engine::AtomicFile::SetBeforeRenameHook(nullptr);
    return writes;
  }

  engine::Engine engine;
  ConfigWarrior warriors_;
  ConfigBoss bosses_;
  ConfigChallenges challenges_;
};

}  // namespace savetest
