/*
 * Fills a new save record and upgrades an older one, both through AddFreeWarriors, which merges
 * the zero-price warriors into the unlocked list.
 */
#include "data/GameSaveData.h"

#include <algorithm>

#include "data/ConfigDataManager.h"

bool GameSaveData::AddFreeWarriors() {
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  if (warriors == nullptr) return false;
  bool added = false;
  for (const ConfigWarriorRecord& warrior : warriors->records) {
    if (warrior.unlock_power != 0) continue;
    // Skipping ids already present keeps the list free of repeats and makes a second call add
    // nothing.
    if (std::find(unlockCharacter_.begin(), unlockCharacter_.end(), warrior.id) != unlockCharacter_.end())
      continue;
    unlockCharacter_.push_back(warrior.id);
    added = true;
  }
  return added;
}

void GameSaveData::InitData() {
  codeVersion_ = kCodeVersion;
  money_ = 0;
  rewardVideoView_ = 0;
  challengesID_ = 0;
  totalLoginDay_ = 0;
  bossData_ = BossData{};
  AddFreeWarriors();
}

bool GameSaveData::UpdateVersion() {
  if (codeVersion_ != 1) return false;
  AddFreeWarriors();
  codeVersion_ = kCodeVersion;
  return true;
}
