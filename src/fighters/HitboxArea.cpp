/*
 * Searches for the owning fighter once, on Awake, and keeps the result.
 */
#include "fighters/HitboxArea.h"

#include "engine/core/GameObject.h"
#include "fighters/BaseCharacter.h"

void HitboxArea::Awake() {
  parent = engine::Ref<BaseCharacter>(GetComponentInParent<BaseCharacter>());
}
