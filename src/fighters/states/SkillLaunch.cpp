/*
 * Places prefab instances for the skill states and finds the skill on them. A failed spawn comes
 * back as null, which SkillOn accepts, so the two calls can be chained unchecked.
 */
#include "fighters/states/SkillLaunch.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fighters/BaseCharacter.h"
#include "fighters/LaunchedSkill.h"
#include "fighters/kit/FighterEffectSpam.h"

engine::Transform* SpawnPointed(BaseCharacter& fighter, const std::string& prefab,
                                const engine::Vector3& offset, const engine::Vector3& direction) {
  FighterEffectSpam* spawner = fighter.effectSpam.Get();
  if (spawner == nullptr || prefab.empty()) return nullptr;
  engine::Transform* instance = spawner->SpawnPrefab(prefab);
  if (instance == nullptr) return nullptr;
  instance->SetPosition(fighter.CalculatorSpawnPosition(offset));
  // A zero direction has no angle, so the rotation is left alone. Otherwise radians become
  // degrees: (0, 1) gives 90 and (-1, 0) gives 180.
  if (direction.x != 0 || direction.y != 0)
    instance->SetEulerZ(std::atan2(direction.y, direction.x) * 57.29577951308232f);
  return instance;
}

LaunchedSkill* SkillOn(engine::Transform* instance) {
  return instance != nullptr ? instance->gameObject()->GetComponent<LaunchedSkill>() : nullptr;
}
