#pragma once
// Loads the six config tables at start-up and keeps them for the whole run in game-wide holders
// that every subsystem reads directly. The tables belong to the resource cache; the holders only
// point at them and stay null for a table that could not be loaded.

#include "data/ConfigBattleMap.h"
#include "data/ConfigBoss.h"
#include "data/ConfigChallenges.h"
#include "data/ConfigGameMode.h"
#include "data/ConfigWarrior.h"
#include "data/ConfigWarriorPower.h"
#include "data/SingletonMono.h"
#include "engine/coroutine/Coroutine.h"

class ConfigDataManager : public SingletonMono<ConfigDataManager> {
 public:
  ConfigDataManager() { SkipFrameCallbacks(); }

  static inline const ConfigBattleMap* configBattleMap = nullptr;
  static inline const ConfigGameMode* configGameMode = nullptr;
  static inline const ConfigWarrior* configWarrior = nullptr;
  static inline const ConfigWarriorPower* configWarriorPower = nullptr;
  static inline const ConfigChallenges* configChallenges = nullptr;
  static inline const ConfigBoss* configBoss = nullptr;

  // Loads one table per frame, in the order maps, modes, warriors, power levels, challenges,
  // bosses, each followed by a one-frame wait; ends after the sixth wait. Each holder is set to
  // its loaded table, or null when the resource is missing or not a valid table of its kind.
  engine::Coroutine ProgressLoadConfig();
  // Empties every holder (before the resource cache that owns the tables goes away).
  static void ClearTables() {
    configBattleMap = nullptr;
    configGameMode = nullptr;
    configWarrior = nullptr;
    configWarriorPower = nullptr;
    configChallenges = nullptr;
    configBoss = nullptr;
  }
};
