/*
 * Keeps the state of the coming match and fills in the parts the game chooses itself: bot level
 * and map. Awake subscribes to the engine's scene-loaded event, and that event and OnPlay are
 * passed to the installed hooks, or dropped when there are none. The bot level comes from the
 * saved match counters, from the difficulty, or from stepping through the levels.
 */
#include "data/GameManager.h"

#include "data/ConfigBattleMap.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

namespace {

// The one slot shared by the setter, the getter and the forwarding methods; returned by reference
// so that SetFlowHooks can assign through it.
GameFlowHooks*& HooksSlot() {
  static GameFlowHooks* hooks = nullptr;
  return hooks;
}

}  // namespace

void GameManager::SetFlowHooks(GameFlowHooks* hooks) {
  HooksSlot() = hooks;
}

GameFlowHooks* GameManager::flowHooks() {
  return HooksSlot();
}

void GameManager::Awake() {
  engine_ = engine::Engine::Current();
  if (engine_ == nullptr) return;
  // The trailing `this` is the owner tag OnDestroy unsubscribes by; without that the lambda would
  // outlive the object it captures.
  engine_->scenes().sceneLoaded.Subscribe(
      [this](engine::Scene* scene, engine::LoadSceneMode mode) { OnLevelFinishedLoading(scene, mode); },
      this);
}

void GameManager::OnDestroy() {
  if (engine_ != nullptr) engine_->scenes().sceneLoaded.UnsubscribeOwner(this);
}

engine::Coroutine GameManager::DoInitalize() {
  defaultViewIndex = ViewIndex::MenuView;
  const int stored = DataManager::I()->GetGameDiff();
  // A stored number outside the three difficulties reads as the default.
  gameDiff = stored >= 0 && stored <= static_cast<int>(GAME_DIFFICULT::HARD)
                 ? static_cast<GAME_DIFFICULT>(stored)
                 : GAME_DIFFICULT::EASY;
  co_await engine::NextFrame();
}

void GameManager::OnLevelFinishedLoading(engine::Scene* scene, engine::LoadSceneMode mode) {
  if (GameFlowHooks* hooks = HooksSlot()) hooks->OnLevelFinishedLoading(*this, scene, mode);
}

void GameManager::OnPlay() {
  if (GameFlowHooks* hooks = HooksSlot()) hooks->OnPlay(*this);
}

void GameManager::RandomEnemyAI() {
  const GameSaveData& save = DataManager::I()->saveData;
  const std::int32_t played = save.totalPlayMatch();
  // For example, 11 wins in 11 matches divide to 1 and give level 4, while 10 in 11 divide to 0
  // and draw at random.
  if (played > 10) {
    // Whole numbers: only a clean record of wins reaches 1.
    enemyAILv = save.totalWinMatch() / played >= 1 ? 4 : engine::Random::Range(0, 2);
  } else {
    enemyAILv = played >= 6 ? 1 : 0;
  }
}

void GameManager::RandomMap() {
  const ConfigBattleMap* maps = ConfigDataManager::configBattleMap;
  const int count = maps != nullptr ? static_cast<int>(maps->records.size()) : 0;
  // The + 1 turns a zero-based draw into an id, which relies on maps numbered from 1 without gaps.
  map_id = engine::Random::Range(0, count) + 1;
}

void GameManager::RandomVersusEnemyAI() {
  switch (gameDiff) {
    case GAME_DIFFICULT::EASY:
      enemyAILv = 0;
      break;
    case GAME_DIFFICULT::HARD:
      enemyAILv = kMaxEnemyAILevel;
      break;
    case GAME_DIFFICULT::NORMAL: {
      const int r = engine::Random::Range(0, 100);
      enemyAILv = r < 40 ? 1 : (r < 90 ? 2 : 3);
      break;
    }
  }
}

void GameManager::SetEnemyAILevel() {
  enemyAILv = enemyAILv >= kMaxEnemyAILevel ? 0 : enemyAILv + 1;
}

void GameManager::ClearToMenu(ViewIndex defaultView) {
  isUsedBoostItem = false;
  defaultViewIndex = defaultView;
  loadDirection = GameLoadDirection::INGAME_TO_MENU;
}

// Fighter ids, map and bot level are left alone, so the same match-up is fought again.
void GameManager::ResetNewMatch() {
  isUsedBoostItem = false;
  loadDirection = GameLoadDirection::INGAME_TO_INGAME;
}
