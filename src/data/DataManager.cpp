/*
 * Applies progress changes to the in-memory record and marks it dirty; no operation on the record
 * here writes it, so several changes in a frame share one later write. The sound, music and
 * difficulty settings bypass the record and go straight to the plain preferences. Two
 * function-level events tell other code about music changes and finished writes.
 */
#include "data/DataManager.h"

#include <algorithm>

#include "data/ConfigBoss.h"
#include "data/ConfigDataManager.h"
#include "data/GameManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

bool DataManager::IsUnlockCharacter(std::int32_t id) const {
  const auto& ids = saveData.unlockCharacter();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void DataManager::UnlockNewCharacter(std::int32_t price, std::int32_t id) {
  saveData.power() -= price;
  saveData.unlockCharacter().push_back(id);
  SetDirty();
}

void DataManager::RaisePower(std::int32_t amount) {
  saveData.power() += amount;
  SetDirty();
}

void DataManager::UpdateDailyLogin(std::int32_t day) {
  saveData.lastLoginDate() = day;
  // Counts calls, not distinct days, so it must be called once per collected ball.
  ++saveData.totalLoginDay();
  SetDirty();
}

void DataManager::UpdateBossDamged(std::int32_t currentBossHp) {
  BossData& progress = saveData.bossData();
  const ConfigBoss* bosses = ConfigDataManager::configBoss;
  // A table that did not load and a boss number past the last row both end up as null here.
  const ConfigBossRecord* boss = bosses != nullptr ? bosses->GetRecord(progress.bossID) : nullptr;
  if (boss == nullptr) {
    engine::Log::Error("boss {} has no row in {}: its damage is not recorded", progress.bossID,
                       ConfigBoss::kResource);
    return;
  }
  // Measured from the full table HP, hence assigned and not added: with 1000 HP, a fight ending at
  // 700 stores 300, and a later one ending at 450 stores 550.
  progress.bossDamaged = boss->hp - currentBossHp;
  SetDirty();
}

void DataManager::LoadNewBoss() {
  BossData& progress = saveData.bossData();
  // Damage belongs to the current boss number; left in place, it would be charged to the next
  // boss.
  progress.bossDamaged = 0;
  ++progress.bossID;
  SetDirty();
}

void DataManager::UpdateChallenges() {
  ++saveData.challengesID();
  SetDirty();
}

void DataManager::UpdatePlayLog(bool isWin) {
  ++saveData.totalPlayMatch();
  if (isWin) ++saveData.totalWinMatch();
  SetDirty();
}

void DataManager::UpdateViewVideoCount() {
  ++saveData.rewardVideoView();
  SetDirty();
}

bool DataManager::CanViewVideo() const {
  // With 19 views the answer is still yes, with 20 it is no.
  return saveData.rewardVideoView() < kVideosPerDay;
}

bool DataManager::IsSoundOn() const {
  // A setting never stored counts as on; a stored value other than 1 counts as off.
  return engine::PlayerPrefs::GetInt(kSoundOnKey, 1) == 1;
}

void DataManager::IsSoundOn(bool on) {
  engine::PlayerPrefs::SetInt(kSoundOnKey, on ? 1 : 0);
}

bool DataManager::IsMusicOn() const {
  return engine::PlayerPrefs::GetInt(kMusicOnKey, 1) == 1;
}

void DataManager::IsMusicOn(bool on) {
  engine::PlayerPrefs::SetInt(kMusicOnKey, on ? 1 : 0);
  // Raised after the value is stored, so a listener that asks IsMusicOn() gets the new answer. It
  // fires even when the value did not change.
  MusicOnChanged().Invoke(on);
}

engine::Event<bool>& DataManager::MusicOnChanged() {
  static engine::Event<bool> changed;
  return changed;
}

engine::Event<std::string_view>& DataManager::SaveWritten() {
  static engine::Event<std::string_view> event;
  return event;
}

void DataManager::SaveGameDiff() {
  engine::PlayerPrefs::SetInt(kGameDiffKey, static_cast<int>(GameManager::I()->gameDiff));
  engine::PlayerPrefs::Save();
}

int DataManager::GetGameDiff() const {
  return engine::PlayerPrefs::GetInt(kGameDiffKey, 0);
}
