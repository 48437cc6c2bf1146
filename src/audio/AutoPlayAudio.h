#pragma once
// A pooled one-shot sound: each time its object is spawned from a pool it plays its source
// (unless the battle is muted) and sends the object back to that pool once both `lifeTime` and
// the clip have run out.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/pool/SpawnPool.h"

class AutoPlayAudio : public engine::Behaviour, public engine::PoolListener {
 public:
  AutoPlayAudio() { SkipFrameCallbacks(); }

  // The source it plays; when not set, the source on its own object.
  engine::Ref<engine::AudioSource> source;
  // Seconds the object stays out of the pool at least.
  float lifeTime = 0.0f;

  void OnSpawned(engine::SpawnPool& pool) override;

  // Seconds between spawn and despawn: the longer of lifeTime and the clip's playing time (its
  // length at the source's pitch).
  float StayTime() const;

 private:
  engine::AudioSource* Source() const;
};
