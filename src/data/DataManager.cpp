#include "data/DataManager.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"

bool DataManager::IsUnlockCharacter(std::int32_t id) const {
  const auto& ids = saveData.unlockCharacter();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool DataManager::IsSoundOn() const {
  return engine::PlayerPrefs::GetInt("SoundOn", 1) == 1;
}
