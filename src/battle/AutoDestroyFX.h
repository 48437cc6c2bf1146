#pragma once
// Sends a pooled one-shot effect home: each time its instance is spawned from a pool, the
// instance's return to that pool is scheduled `lifeTime` seconds of game time later. It may sit on
// the instance's root or on any object inside it.

#include "engine/core/Behaviour.h"
#include "engine/pool/SpawnPool.h"

class AutoDestroyFX : public engine::Behaviour, public engine::PoolListener {
 public:
  AutoDestroyFX() { SkipFrameCallbacks(); }

  float lifeTime = 1;  // seconds

  void OnSpawned(engine::SpawnPool& pool) override;
};
