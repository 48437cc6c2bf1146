/*
 * Sets up a fight directly from command-line options. The calls build on each other: LoadGameData
 * fills the config tables, ValidateMatch checks the options against them, and ApplyMatch copies
 * the options into GameManager. ApplyMatch checks nothing itself, so it relies on a match that has
 * passed validation.
 */
#include "Match.h"

#include <fmt/format.h>

#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "flow/GameManager.h"

// The comparison is exact, including case, and `out` keeps its old value when no name matches.
bool ParseGameMode(const std::string& name, GameMode& out) {
  static const std::pair<const char*, GameMode> names[] = {{"TOURNAMENT", GameMode::TOURNAMENT},
                                                           {"VERSUS", GameMode::VERSUS},
                                                           {"CHALLENGES", GameMode::CHALLENGES},
                                                           {"TRANING", GameMode::TRANING},
                                                           {"BOSS", GameMode::BOSS}};
  for (const auto& [text, mode] : names) {
    if (name == text) {
      out = mode;
      return true;
    }
  }
  return false;
}

void LoadGameData() {
  engine::Engine* engine = engine::Engine::Current();
  ConfigDataManager* config = ConfigDataManager::I();
  engine->scenes().DontDestroyOnLoad(config->gameObject());
  engine->scenes().DontDestroyOnLoad(GameManager::I()->gameObject());
  engine->scenes().DontDestroyOnLoad(DataManager::I()->gameObject());
  engine::CoroutineHandle loading = config->StartCoroutine(config->ProgressLoadConfig());
  // The loading coroutine advances only when the engine ticks, so frames are run here by hand, 20
  // at most. Reaching the limit is not reported here; ValidateMatch catches a warrior or map table
  // that is still null.
  for (int i = 0; i < 20 && engine->coroutines().IsRunning(loading); ++i) engine->Tick(1.0f / 60.0f);
}

bool ValidateMatch(const MatchOptions& match, std::string& error) {
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  const ConfigBattleMap* maps = ConfigDataManager::configBattleMap;
  if (warriors == nullptr || maps == nullptr) {
    error = "the config tables did not load (see the log)";
    return false;
  }
  // Pairing each id with its flag lets the message name the option to change; --p1 is reported
  // first if both are unknown.
  for (const auto& [flag, id] : {std::pair{"--p1", match.p1}, std::pair{"--p2", match.p2}}) {
    if (warriors->GetRecord(id) == nullptr) {
      error = fmt::format("{} {}: no warrior with that id in DataTable/ConfigWarrior", flag, id);
      return false;
    }
  }
  if (maps->GetRecord(match.map) == nullptr) {
    error = fmt::format("--map {}: no map with that id in DataTable/ConfigBattleMap", match.map);
    return false;
  }
  // Parsed only to test the name; ApplyMatch parses it again into the manager.
  GameMode mode;
  if (!ParseGameMode(match.mode, mode)) {
    error = fmt::format("--mode {}: expected VERSUS, TRANING, BOSS, CHALLENGES or TOURNAMENT", match.mode);
    return false;
  }
  if (match.ai < 0 || match.ai > 4) {
    error = fmt::format("--ai {}: the bot levels are 0 to 4", match.ai);
    return false;
  }
  return true;
}

void ApplyMatch(const MatchOptions& match) {
  GameManager* gm = GameManager::I();
  gm->player_id = match.p1;
  gm->npc_id = match.p2;
  gm->map_id = match.map;
  ParseGameMode(match.mode, gm->gameMode);
  gm->enemyAILv = match.ai;
  // Clears the result of an earlier fight.
  gm->isWin = false;
}
