#pragma once
// Game-wide owner of the player's progress record and the plain sound setting.
// Main thread only.

#include <cstdint>

#include "data/GameSaveData.h"
#include "data/SingletonMono.h"

class DataManager : public SingletonMono<DataManager> {
 public:
  DataManager() { SkipFrameCallbacks(); }

  GameSaveData saveData;

  // True when warrior `id` is in the unlocked list.
  bool IsUnlockCharacter(std::int32_t id) const;
  // Sound effects are on: the plain preference "SoundOn" is 1 (default 1).
  bool IsSoundOn() const;
  // The bot won a boss fight with `currentBossHp` left: the current boss's damage so far becomes
  // its table HP minus that, read back when the boss fights again. Unchanged (logged) when the
  // boss table has no row for the current boss.
  void UpdateBossDamged(std::int32_t currentBossHp);
  // Music is on: the plain preference "MusicOn" is 1 (default 1).
  bool IsMusicOn() const;
  void SetDirty() { _dirty = true; }

 private:
  bool _dirty = false;
};
