/*
 * Spawns a fighter's common effects from the shared effect pool and places them at its body.
 * InitFX has to run first: it stores the effect data, finds the body, creates the anchor used for
 * offsets and registers the prefabs. The effect methods then go through SpawnPrefab, which returns
 * null when nothing can be spawned, and position what they get. Further prefabs can be added with
 * AddNewPrefab and returned with the despawn methods.
 */
#include "battle/FighterEffectSpam.h"

#include "battle/AudioHandle.h"

#include <cmath>
#include "battle/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/resources/Resources.h"

namespace {
constexpr int kGhostPreload = 10;
}

// Looks the pool up by name again whenever the cached reference is empty, so one that appears
// after InitFX is still found. The result may be null and callers must check it.
engine::SpawnPool* FighterEffectSpam::Pool() {
  if (engine::SpawnPool* pool = effectPool.Get()) return pool;
  effectPool = engine::Ref<engine::SpawnPool>(engine::PoolManager::Pools().Get(GameConfig::EFFECT_POOL_NAME));
  return effectPool.Get();
}

// Each call creates another anchor under the body; to change the effect data of a fighter already
// set up, use ReloadFX.
void FighterEffectSpam::InitFX(const EffectNormalData& fxData_) {
  fxData = fxData_;
  audioHandle = engine::Ref<AudioHandle>(GetComponent<AudioHandle>());
  engine::Transform* own = transform();
  // The first child is taken as the body; an object without children serves as its own.
  engine::Transform* body = own->childCount() > 0 ? own->GetChild(0) : own;
  _trans = engine::Ref<engine::Transform>(body);

  // Placed under the body so that an offset written to it is turned, scaled and mirrored along
  // with the body.
  engine::GameObject* anchor = engine::GameObject::Create("SpamEffPoint", body);
  anchor->transform()->SetLocalPosition({0, 0, 0});
  anchor->transform()->SetLocalScale({1, 1, 1});
  _tmpTrans = engine::Ref<engine::Transform>(anchor->transform());

  // Cleared first so that Pool() makes a fresh lookup and does not reuse a reference from an
  // earlier setup.
  effectPool = nullptr;
  if (Pool() == nullptr) {
    engine::Log::Warning("{}: no effect pool '{}'; effects are not registered", gameObject()->name(),
                         GameConfig::EFFECT_POOL_NAME);
  }
  // Ghosts get ten preloaded copies, the effects below one each.
  AddPoolPrefab(ghostPrefab, kGhostPreload, kGhostPreload);
  // ReloadFX repeats this list; a new effect has to be added to both, or it is registered in only
  // one of the two cases.
  for (const FighterEffectItem* item :
       {&fxData.auraPrefab, &fxData.auraBackPrefab, &fxData.tranformAuraPrefab, &fxData.chargeKiGround1Prefab,
        &fxData.chargeKiGround2Prefab, &fxData.jumpFXPrefab, &fxData.smokeFXPrefab, &fxData.moveFXPrefab,
        &fxData.groundSmash, &fxData.blockFxPrefab}) {
    AddPoolPrefab(item->prefab, 1, 1);
  }
}

// An empty name, a missing pool or an asset that fails to load skips this prefab only, so the rest
// of a list is still registered.
void FighterEffectSpam::AddPoolPrefab(const std::string& prefab, int preloadAmount, int /*limitAmount*/) {
  if (prefab.empty()) return;
  engine::SpawnPool* pool = Pool();
  if (pool == nullptr) return;
  const engine::Prefab* asset = engine::Resources::Load<engine::Prefab>(prefab);
  if (asset == nullptr) return;  // the resource cache has logged why
  pool->RegisterPrefab(asset, preloadAmount);
}

void FighterEffectSpam::AddNewPrefab(const std::string& prefab, int preloadAmount, int limitAmount) {
  AddPoolPrefab(prefab, preloadAmount, limitAmount);
}

// Null stands for no pool, an empty name or a failed load. The instance is not positioned here;
// that is left to the caller.
engine::Transform* FighterEffectSpam::SpawnPrefab(const std::string& prefab) {
  engine::SpawnPool* pool = Pool();
  if (pool == nullptr || prefab.empty()) return nullptr;
  const engine::Prefab* asset = engine::Resources::Load<engine::Prefab>(prefab);
  return asset != nullptr ? pool->Spawn(asset) : nullptr;
}

// Despite its name, `prefab` is a spawned instance here, not an asset.
void FighterEffectSpam::DespawnPrefab(engine::Transform* prefab) {
  if (engine::SpawnPool* pool = Pool(); pool != nullptr && prefab != nullptr) pool->Despawn(prefab);
}

// The delay is handed to the pool, so this class keeps no timer of its own.
void FighterEffectSpam::Despawn(engine::Transform* prefab, float time) {
  if (engine::SpawnPool* pool = Pool(); pool != nullptr && prefab != nullptr) pool->Despawn(prefab, time);
}

void FighterEffectSpam::DespawnPrefabs(const std::vector<engine::Transform*>& prefabs) {
  for (engine::Transform* instance : prefabs)
    DespawnPrefab(instance);
}

// Keeps the anchor, the audio handle and the pool reference. ghostPrefab is not part of the effect
// data, so it is not registered again.
void FighterEffectSpam::ReloadFX(const EffectNormalData& fxData_) {
  fxData = fxData_;
  for (const FighterEffectItem* item :
       {&fxData.auraPrefab, &fxData.auraBackPrefab, &fxData.tranformAuraPrefab, &fxData.chargeKiGround1Prefab,
        &fxData.chargeKiGround2Prefab, &fxData.jumpFXPrefab, &fxData.smokeFXPrefab, &fxData.moveFXPrefab,
        &fxData.groundSmash, &fxData.blockFxPrefab}) {
    AddPoolPrefab(item->prefab, 1, 1);
  }
}

// Writes the offset to the anchor and reads back its world position, so it follows the body's
// facing. With the body at x 100 and an x scale of -1, an offset of 20 lands at 80.
engine::Vector3 FighterEffectSpam::CalculatorSpawnPosition(const engine::Vector3& offset) {
  engine::Transform* anchor = _tmpTrans.Get();
  if (anchor == nullptr) return CalculatorSpawnPosition2(offset);
  anchor->SetLocalPosition(offset);
  return anchor->position();
}

// Adds the offset along the world axes, so the body at x 100 and an offset of 20 give 120
// whichever way it faces. Without a body the offset counts from the world origin.
engine::Vector3 FighterEffectSpam::CalculatorSpawnPosition2(const engine::Vector3& offset) const {
  const engine::Transform* body = _trans.Get();
  return (body != nullptr ? body->position() : engine::Vector3{0, 0, 0}) + offset;
}

void FighterEffectSpam::ShowAura(bool /*isShow*/, bool /*isOnGround*/, const engine::Color& /*auraColor*/) {}

void FighterEffectSpam::ShowAuraTranform() {
  if (engine::Transform* fx = SpawnPrefab(fxData.tranformAuraPrefab.prefab))
    fx->SetPosition(CalculatorSpawnPosition2(fxData.tranformAuraPrefab.offset));
}

void FighterEffectSpam::SpawnJumpFX() {
  // Played before the spawn and outside its check, so the jump is heard even when no effect
  // appears.
  if (AudioHandle* audio = audioHandle.Get()) audio->PlaySound(SoundIndex::JUMP);
  if (engine::Transform* fx = SpawnPrefab(fxData.jumpFXPrefab.prefab))
    fx->SetPosition(CalculatorSpawnPosition(fxData.jumpFXPrefab.offset));
}

void FighterEffectSpam::SpawnMoveFX(bool isFlip) {
  if (engine::Transform* fx = SpawnPrefab(fxData.moveFXPrefab.prefab)) {
    fx->SetPosition(CalculatorSpawnPosition(fxData.moveFXPrefab.offset));
    engine::Vector3 scale = fx->localScale();
    // The absolute value comes first because a pooled instance may still carry the flip of its
    // last use: a scale of -2 with isFlip false becomes 2. EffectPulse keeps this sign when it
    // rescales the object.
    scale.x = isFlip ? -std::abs(scale.x) : std::abs(scale.x);
    fx->SetLocalScale(scale);
  }
}

void FighterEffectSpam::SpawnSmokeFX() {
  if (engine::Transform* fx = SpawnPrefab(fxData.smokeFXPrefab.prefab))
    fx->SetPosition(CalculatorSpawnPosition(fxData.smokeFXPrefab.offset));
}

// Uses the world-axis offset, so the smash is not mirrored with the body as the jump, move and
// smoke effects are.
void FighterEffectSpam::SpawnGroundSmashFX() {
  if (engine::Transform* fx = SpawnPrefab(fxData.groundSmash.prefab))
    fx->SetPosition(CalculatorSpawnPosition2(fxData.groundSmash.offset));
}

// The caller supplies the world position, and the offset in the effect data is not added.
void FighterEffectSpam::SpawnBlockFX(const engine::Vector3& position) {
  if (engine::Transform* fx = SpawnPrefab(fxData.blockFxPrefab.prefab)) fx->SetPosition(position);
}

void FighterEffectSpam::ActiveSuperAuraFX() {}
