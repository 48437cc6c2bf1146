/*
 * Fills the static table holders one after another from a coroutine, giving up a frame after each
 * load so the work is spread over start-up.
 */
#include "data/ConfigDataManager.h"

#include "engine/resources/Resources.h"

engine::Coroutine ConfigDataManager::ProgressLoadConfig() {
  using engine::Resources::Load;
  // Holders further down keep their old value, null at first, until their turn.
  configBattleMap = Load<ConfigBattleMap>(ConfigBattleMap::kResource);
  co_await engine::NextFrame();
  configGameMode = Load<ConfigGameMode>(ConfigGameMode::kResource);
  co_await engine::NextFrame();
  configWarrior = Load<ConfigWarrior>(ConfigWarrior::kResource);
  co_await engine::NextFrame();
  configWarriorPower = Load<ConfigWarriorPower>(ConfigWarriorPower::kResource);
  co_await engine::NextFrame();
  configChallenges = Load<ConfigChallenges>(ConfigChallenges::kResource);
  co_await engine::NextFrame();
  configBoss = Load<ConfigBoss>(ConfigBoss::kResource);
  co_await engine::NextFrame();
}
