#pragma once
// Starts the shipped battle scene in a test's (or benchmark's) engine, headless: the config tables
// loaded as at start-up, the match written into the game manager, the scene loaded. No test
// framework here, so benchmarks can use it too.

#include "data/ConfigDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Prefab.h"
#include "flow/GameManager.h"

namespace shipped_battle {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kBattleScene = 3;

struct Match {
  int player = 1;
  int npc = 2;
  int map = 1;
  GameMode mode = GameMode::VERSUS;
  int aiLevel = 0;
};

// Loads the tables (keeping their managers across scenes), applies `match` and loads the scene.
inline void Start(engine::Engine& engine, const Match& match = {}) {
  ConfigDataManager* config = ConfigDataManager::I();
  engine.scenes().DontDestroyOnLoad(config->gameObject());
  engine.scenes().DontDestroyOnLoad(GameManager::I()->gameObject());
  auto loading = config->StartCoroutine(config->ProgressLoadConfig());
  for (int i = 0; i < 20 && engine.coroutines().IsRunning(loading); ++i)
    engine.Tick(kDt);
  GameManager* gm = GameManager::I();
  gm->player_id = match.player;
  gm->npc_id = match.npc;
  gm->map_id = match.map;
  gm->gameMode = match.mode;
  gm->enemyAILv = match.aiLevel;
  engine.scenes().Register(kBattleScene, "Battle", engine::SceneFile::Builder("Scenes/Battle"));
  engine.scenes().LoadScene(kBattleScene);
}

// Forgets what Start left in game-wide places (the table holders, the baked sprites).
inline void Finish() {
  ConfigDataManager::ClearTables();
  engine::SpriteLibrary::I().Clear();
}

}  // namespace shipped_battle
