/*
 * Carries the game from one scene to the next as a coroutine started by Start. Run picks a route
 * by the game manager's loadDirection, and each route clears the old views, then frees memory,
 * then loads the target. That order matters because sheets still drawn by a live widget are kept.
 */
#include "flow/LoadEmptySceneHandle.h"

#include <memory>

#include "audio/AudioManager.h"
#include "data/GameManager.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteSheets.h"
#include "flow/GameBoot.h"
#include "flow/MemoryRelease.h"
#include "ui/ViewManager.h"

void LoadEmptySceneHandle::Start() {
  StartCoroutine(Run());
}

engine::Coroutine LoadEmptySceneHandle::Run() {
  AudioManager::I()->StopFadeMusic();
  GameManager* gm = GameManager::I();
  switch (gm->loadDirection) {
    case GameLoadDirection::MENU_TO_INGAME:
      co_await ViewManager::I()->DoSwitchViewGroup(ViewGroupIndex::InGameViewGroup);
      co_await engine::NextFrame();
      // The frame after this switch lets the change take effect before FreeMemory looks at what is
      // still drawn.
      ViewManager::SwitchView(ViewIndex::EmptyView);
      co_await engine::NextFrame();
      co_await FreeMemory();
      co_await LoadInBackground(SceneIndex::Battle);
      break;
    case GameLoadDirection::INGAME_TO_INGAME:
      // A rematch stays within the in-game views, so no group switch is needed here, only the
      // empty view.
      ViewManager::SwitchView(ViewIndex::EmptyView);
      co_await engine::NextFrame();
      co_await FreeMemory();
      co_await LoadInBackground(SceneIndex::Battle);
      break;
    case GameLoadDirection::INGAME_TO_MENU:
      co_await ViewManager::I()->DoSwitchViewGroup(ViewGroupIndex::MainViewGroup);
      co_await engine::NextFrame();
      co_await FreeMemory();
      co_await LoadInBackground(SceneIndex::MainScene);
      break;
  }
}

engine::Coroutine LoadEmptySceneHandle::FreeMemory() {
  memory_release::CollectGarbage();
  co_await engine::NextFrame();
  memory_release::UnloadUnusedAssets();
  co_await engine::NextFrame();
}

engine::Coroutine LoadEmptySceneHandle::LoadInBackground(SceneIndex scene) {
  if (scene == SceneIndex::Battle) {
    // Made now, behind the curtain, so no bake lands in the fight.
    const GameManager* gm = GameManager::I();
    // The picks are read from the game manager at this moment, so they must be final before the
    // empty scene gets this far.
    MatchOptions match;
    match.p1 = gm->player_id;
    match.p2 = gm->npc_id;
    match.map = gm->map_id;
    engine::SpriteSheets::EnsureForNextScene(game_boot::BattleSheets(match));
  }
  const std::shared_ptr<engine::AsyncOperation> loading =
      engine::SceneManager::I().LoadSceneAsync(BuildIndex(scene));
  // The coroutine resumes once a frame and ends only when progress reaches 1.
  while (loading->progress < 1.0f)
    co_await engine::NextFrame();
}
