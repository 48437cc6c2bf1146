#include "audio/AutoPlayAudio.h"

#include <algorithm>
#include <cmath>

#include "audio/BattleMute.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/InterfaceRef.h"

namespace {

constexpr float kMinStaySeconds = 0.001f;

// The loaded battle's switch (kept between calls while it lives), or null outside a battle.
const BattleMute* LoadedBattle() {
  static engine::InterfaceRef<BattleMute> cached;
  const engine::Object* live = cached.object();
  if (live == nullptr || live->IsDestroyRequested()) {
    cached = engine::InterfaceRef<BattleMute>(engine::FindObjectOfType<BattleMute>(true));
  }
  return cached.Get();
}

// The battle's mute flag; outside a battle the sound setting decides.
bool IsMuted() {
  const BattleMute* battle = LoadedBattle();
  return battle != nullptr ? battle->IsBattleMuted() : !DataManager::I()->IsSoundOn();
}

// The object the pool handed out: this component may sit on a child of it.
engine::Transform* SpawnedRoot(engine::Transform* t, const engine::SpawnPool& pool) {
  for (engine::Transform* at = t; at != nullptr; at = at->parent()) {
    if (pool.IsSpawned(at)) return at;
  }
  return t;
}

}  // namespace

engine::AudioSource* AutoPlayAudio::Source() const {
  if (engine::AudioSource* s = source.Get()) return s;
  return gameObject()->GetComponent<engine::AudioSource>();
}

float AutoPlayAudio::StayTime() const {
  float clipSeconds = 0.0f;
  if (const engine::AudioSource* s = Source(); s != nullptr && s->clip != nullptr) {
    clipSeconds = s->clip->Length() / engine::AudioDevice::ClampPitch(std::abs(s->pitch()));
  }
  return std::max(lifeTime, clipSeconds);
}

void AutoPlayAudio::OnSpawned(engine::SpawnPool& pool) {
  if (engine::AudioSource* s = Source(); s != nullptr && !IsMuted()) s->Play();
  // Never despawn inside the spawn call itself: the caller still places the object it got.
  pool.Despawn(SpawnedRoot(transform(), pool), std::max(StayTime(), kMinStaySeconds));
}
