/*
 * Searches upward from its own object for the nearest transform the pool has spawned, then
 * schedules that one's timed despawn.
 */
#include "battle/AutoDestroyFX.h"

#include "engine/core/Transform.h"

void AutoDestroyFX::OnSpawned(engine::SpawnPool& pool) {
  for (engine::Transform* t = transform(); t != nullptr; t = t->parent()) {
    if (pool.IsSpawned(t)) {
      pool.Despawn(t, lifeTime);
      return;
    }
  }
}
