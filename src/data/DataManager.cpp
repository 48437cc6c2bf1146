#include "data/DataManager.h"

#include <algorithm>

#include "data/ConfigBoss.h"
#include "data/ConfigDataManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

bool DataManager::IsUnlockCharacter(std::int32_t id) const {
  const auto& ids = saveData.unlockCharacter();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool DataManager::IsSoundOn() const {
  return engine::PlayerPrefs::GetInt("SoundOn", 1) == 1;
}

bool DataManager::IsMusicOn() const {
  return engine::PlayerPrefs::GetInt("MusicOn", 1) == 1;
}

void DataManager::UpdateBossDamged(std::int32_t currentBossHp) {
  BossData& progress = saveData.bossData();
  const ConfigBoss* bosses = ConfigDataManager::configBoss;
  const ConfigBossRecord* boss = bosses != nullptr ? bosses->GetRecord(progress.bossID) : nullptr;
  if (boss == nullptr) {
    engine::Log::Error("boss {} has no row in {}: its damage is not recorded", progress.bossID,
                       ConfigBoss::kResource);
    return;
  }
  progress.bossDamaged = boss->hp - currentBossHp;
  SetDirty();
}
