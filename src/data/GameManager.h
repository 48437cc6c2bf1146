#pragma once
// The match record that the menus write and the battle reads: who fights whom, where, in which
// mode and at which bot level, plus where the scene flow goes next. One game-wide instance that
// survives scene changes.
//
// The record's own rules (the random bot levels and map, the return to the menu) live here; what
// needs the screens and the curtains (starting a fight, a scene having loaded) is handed to the
// scene flow through GameFlowHooks, which the boot installs.

#include <cstdint>

#include "data/SharedTypes.h"
#include "data/SingletonMono.h"
#include "data/ViewIndex.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class Engine;
class Scene;
enum class LoadSceneMode;
}  // namespace engine

enum class GameLoadDirection : std::int32_t {
  MENU_TO_INGAME = 0,
  INGAME_TO_MENU = 1,
  INGAME_TO_INGAME = 2,
};

class GameManager;

// What the scene flow does for the game manager; installed by the boot, absent in the direct
// battle entry and in the data-only tests.
class GameFlowHooks {
 public:
  virtual ~GameFlowHooks() = default;
  virtual void OnPlay(GameManager& gm) = 0;
  virtual void OnLevelFinishedLoading(GameManager& gm, engine::Scene* scene, engine::LoadSceneMode mode) = 0;
};

class GameManager : public SingletonMono<GameManager> {
 public:
  static constexpr std::int32_t kMaxEnemyAILevel = 4;

  GameManager() { SkipFrameCallbacks(); }

  std::int32_t player_id = 0;  // warrior id of the player's fighter
  std::int32_t npc_id = 0;     // warrior id of the bot's fighter
  std::int32_t map_id = 0;     // map id of the stage
  bool isWin = false;          // the player won the last fight
  GameMode gameMode = GameMode::TOURNAMENT;
  // Shown when the menu scene has loaded.
  ViewIndex defaultViewIndex = ViewIndex::MenuView;
  GameLoadDirection loadDirection = GameLoadDirection::MENU_TO_INGAME;
  GAME_DIFFICULT gameDiff = GAME_DIFFICULT::EASY;
  bool isUsedBoostItem = false;        // the player took the pre-fight power-up
  std::int32_t showUnlockWarrior = 0;  // warrior id announced by the unlock screen
  // Where the unlock screen returns to; nothing sets it, so it stays on the main menu.
  ViewIndex queuViewIndex = ViewIndex::MenuView;
  std::int32_t enemyAILv = 0;  // bot level 0..4 of the coming fight

  // Start-up step: the first menu view and the stored difficulty, then one frame.
  engine::Coroutine DoInitalize();
  // Passed on to the scene flow (nothing without one).
  void OnLevelFinishedLoading(engine::Scene* scene, engine::LoadSceneMode mode);
  // Completes the choice by mode and leaves for the battle (through the scene flow).
  void OnPlay();
  // Tournament bot level from the saved match counters.
  void RandomEnemyAI();
  // A uniform map of the map table.
  void RandomMap();
  // Versus bot level from the difficulty: EASY 0, HARD 4, NORMAL 1/2/3 at 40/50/10 %.
  void RandomVersusEnemyAI();
  std::int32_t GetEnemyAILevel() const { return enemyAILv; }
  // One level up, from the top back to 0.
  void SetEnemyAILevel();
  // Before leaving the battle for the menus: `defaultView` is shown when they are back.
  void ClearToMenu(ViewIndex defaultView);
  // Before fighting the same battle again without the menus.
  void ResetNewMatch();

  // The scene flow; null to remove it. Not owned.
  static void SetFlowHooks(GameFlowHooks* hooks);
  static GameFlowHooks* flowHooks();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Engine* engine_ = nullptr;
};
