/*
 * Spawns a fighter's effects from a shared pool and places them relative to its body. InitFX comes
 * first, since it sets the body, anchor and audio handle that the other calls read through weak
 * handles. A pooled effect goes through SpawnPrefab, which loads the template and asks the pool
 * for an instance, and is then given its position. The ki-charge aura is the one effect built over
 * time: a coroutine adds its pieces to objectSpawn, and ShowAura uses that list to return them.
 * Without a pool or a template the effect is skipped.
 */
#include "fighters/kit/FighterEffectSpam.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "data/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "fighters/kit/AudioHandle.h"
#include "fighters/kit/GhostEffect.h"

namespace {
constexpr int kGhostPreload = 10;
constexpr float kAuraBackLead = 0.2f;   // seconds the back aura shows alone
constexpr std::size_t kAuraPieces = 4;  // the back aura, the aura and the two ground pieces
}  // namespace

// Looks the pool up by name whenever the weak handle is empty, so a pool made after InitFX is
// still found. The result can be null, and callers have to check it.
engine::SpawnPool* FighterEffectSpam::Pool() {
  if (engine::SpawnPool* pool = effectPool.Get()) return pool;
  effectPool = engine::Ref<engine::SpawnPool>(engine::PoolManager::Pools().Get(GameConfig::EFFECT_POOL_NAME));
  return effectPool.Get();
}

void FighterEffectSpam::InitFX(const EffectNormalData& fxData_) {
  fxData = fxData_;
  // Must come before effectPool is reset below: ReturnAuraPieces uses that handle, and with it
  // empty the pieces would be forgotten without going back to the pool.
  ReturnAuraPieces();
  // Room for a whole aura up front, so showing one never grows the lists mid-fight.
  objectSpawn.reserve(kAuraPieces);
  returning_.reserve(kAuraPieces);
  audioHandle = engine::Ref<AudioHandle>(GetComponent<AudioHandle>());
  engine::Transform* own = transform();
  // A fighter without children serves as its own body.
  engine::Transform* body = own->childCount() > 0 ? own->GetChild(0) : own;
  _trans = engine::Ref<engine::Transform>(body);

  // A repeated set-up keeps the anchor as long as it still hangs under the same body; otherwise a
  // new one is made.
  if (_tmpTrans.Get() == nullptr || _tmpTrans->parent() != body) {
    engine::GameObject* anchor = engine::GameObject::Create("SpamEffPoint", body);
    _tmpTrans = engine::Ref<engine::Transform>(anchor->transform());
  }
  // CalculatorSpawnPosition leaves the anchor at the last offset asked for, so a reused one is put
  // back to the body's origin.
  _tmpTrans->SetLocalPosition({0, 0, 0});
  _tmpTrans->SetLocalScale({1, 1, 1});

  if (const GhostEffect* ghost = gameObject()->GetComponentInChildren<GhostEffect>(true)) {
    if (ghostPrefab.empty()) ghostPrefab = ghost->ghostPrefabs;
    // Both fighters are noted before either trails, so no after-image grows mid-fight.
    AfterImagePart::NotePuppet(ghost->boneCount());
  }
  // Drops the handle so that Pool() looks the name up afresh instead of keeping the pool of an
  // earlier set-up.
  effectPool = nullptr;
  if (Pool() == nullptr) {
    engine::Log::Warning("{}: no effect pool '{}'; effects are not registered", gameObject()->name(),
                         GameConfig::EFFECT_POOL_NAME);
  }
  AddPoolPrefab(ghostPrefab, kGhostPreload, kGhostPreload);
  RegisterEffectSet();
}

// Swaps only the data and registers its templates. The body, the anchor, the pool and the aura
// pieces on show stay as they are.
void FighterEffectSpam::ReloadFX(const EffectNormalData& fxData_) {
  fxData = fxData_;
  AddPoolPrefab(ghostPrefab, kGhostPreload, kGhostPreload);
  RegisterEffectSet();
}

// superAuraFx is not in the list because ActiveSuperAuraFX makes its copy without the pool. An
// item with an empty path is passed over in AddPoolPrefab.
void FighterEffectSpam::RegisterEffectSet() {
  for (const FighterEffectItem* item :
       {&fxData.auraPrefab, &fxData.auraBackPrefab, &fxData.tranformAuraPrefab, &fxData.chargeKiGround1Prefab,
        &fxData.chargeKiGround2Prefab, &fxData.jumpFXPrefab, &fxData.smokeFXPrefab, &fxData.moveFXPrefab,
        &fxData.groundSmash, &fxData.blockFxPrefab}) {
    AddPoolPrefab(item->prefab, 1, 1);
  }
}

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

void FighterEffectSpam::PreloadPrefab(const std::string& prefab, int amount) {
  engine::SpawnPool* pool = Pool();
  if (pool == nullptr || prefab.empty()) return;
  if (const engine::Prefab* asset = engine::Resources::Load<engine::Prefab>(prefab))
    pool->Preload(asset, amount);
}

// Gives no position to the instance, so callers place it themselves. They must also expect null,
// which covers an empty path, a missing pool and a template that fails to load.
engine::Transform* FighterEffectSpam::SpawnPrefab(const std::string& prefab) {
  engine::SpawnPool* pool = Pool();
  if (pool == nullptr || prefab.empty()) return nullptr;
  const engine::Prefab* asset = engine::Resources::Load<engine::Prefab>(prefab);
  return asset != nullptr ? pool->Spawn(asset) : nullptr;
}

void FighterEffectSpam::DespawnPrefab(engine::Transform* prefab) {
  if (engine::SpawnPool* pool = Pool(); pool != nullptr && prefab != nullptr) pool->Despawn(prefab);
}

void FighterEffectSpam::Despawn(engine::Transform* prefab, float time) {
  if (engine::SpawnPool* pool = Pool(); pool != nullptr && prefab != nullptr) pool->Despawn(prefab, time);
}

void FighterEffectSpam::DespawnPrefabs(const std::vector<engine::Transform*>& prefabs) {
  for (engine::Transform* instance : prefabs)
    DespawnPrefab(instance);
}

// Moves the anchor to the offset and reads back its world position, so the body's mirroring, tilt
// and scale all count. For a body at x 10 mirrored with scale x -1, an offset of 3 gives 7, while
// CalculatorSpawnPosition2 gives 13.
engine::Vector3 FighterEffectSpam::CalculatorSpawnPosition(const engine::Vector3& offset) {
  engine::Transform* anchor = _tmpTrans.Get();
  if (anchor == nullptr) return CalculatorSpawnPosition2(offset);
  anchor->SetLocalPosition(offset);
  return anchor->position();
}

// Without a body the offset counts from the world origin.
engine::Vector3 FighterEffectSpam::CalculatorSpawnPosition2(const engine::Vector3& offset) const {
  const engine::Transform* body = _trans.Get();
  return (body != nullptr ? body->position() : engine::Vector3{0, 0, 0}) + offset;
}

namespace {
// Walks the pieces in place: every skill launch tints, and lists of them would be heap work.
void TintTree(engine::GameObject& go, const engine::Color& color) {
  for (const auto& component : go.components()) {
    // A component already marked for destruction can still be in the list, so it is passed over.
    if (component->IsDestroyRequested()) continue;
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(component.get())) {
      sprite->color = {color.r, color.g, color.b, sprite->color.a};
    } else if (auto* particles = dynamic_cast<engine::ParticleSystem*>(component.get())) {
      engine::ParticleSettings& s = particles->settings;
      // Start and end get the same colour and keep their own alphas, so particles that fade from
      // alpha 1 to 0 still fade after tinting.
      s.startColor = {color.r, color.g, color.b, s.startColor.a};
      s.endColor = {color.r, color.g, color.b, s.endColor.a};
    }
  }
  for (const auto& child : go.children())
    TintTree(*child, color);
}
}  // namespace

// Accepts null, which lets AuraSequence pass on the result of SpawnAuraPiece unchecked.
void FighterEffectSpam::TintEffect(engine::Transform* instance, const engine::Color& color) {
  if (instance != nullptr) TintTree(*instance->gameObject(), color);
}

// --- ki-charge aura ---

engine::Transform* FighterEffectSpam::SpawnAuraPiece(const FighterEffectItem& item, bool bodyFrame) {
  engine::Transform* piece = SpawnPrefab(item.prefab);
  if (piece == nullptr) return nullptr;
  piece->SetPosition(bodyFrame ? CalculatorSpawnPosition(item.offset)
                               : CalculatorSpawnPosition2(item.offset));
  // ReturnAuraPieces finds the piece through this list; a piece left out of it would stay on show
  // after the aura is hidden.
  objectSpawn.emplace_back(piece);
  return piece;
}

// Takes the colour by value because the coroutine outlives the call that starts it: after the
// wait, a reference to ShowAura's argument could point at something gone.
engine::Coroutine FighterEffectSpam::AuraSequence(bool isOnGround, engine::Color auraColor) {
  SpawnAuraPiece(fxData.auraBackPrefab, false);
  co_await engine::WaitForSeconds(kAuraBackLead);
  // The handle is read after the wait, so an AudioHandle destroyed in the meantime is simply
  // skipped.
  if (AudioHandle* audio = audioHandle.Get()) {
    audio->PlaySound(SoundIndex::KI_CHARGE_START);
    audio->PlaySound(SoundIndex::KI_CHARGE_LOOP);
  }
  TintEffect(SpawnAuraPiece(fxData.auraPrefab, false), auraColor);
  if (isOnGround) {
    SpawnAuraPiece(fxData.chargeKiGround1Prefab, true);
    SpawnAuraPiece(fxData.chargeKiGround2Prefab, true);
  }
}

// Turns false once the sequence has spawned its last piece, although the pieces are still on show.
// It says nothing about whether an aura is visible.
bool FighterEffectSpam::isAuraRunning() const {
  engine::Engine* engine = engine::Engine::Current();
  return auraRoutine_ && engine != nullptr && engine->coroutines().IsRunning(auraRoutine_);
}

void FighterEffectSpam::ReturnAuraPieces() {
  // Borrows the list kept from the last call, so a hit ending a charge allocates nothing (a
  // nested call while it is borrowed just starts an empty one).
  std::vector<engine::Transform*> pieces = std::move(returning_);
  pieces.clear();
  // Reads the stored handle rather than calling Pool(), which could look up a different pool from
  // the one the pieces came from. With that pool gone, the pieces are only forgotten.
  engine::SpawnPool* pool = effectPool.Get();
  for (const auto& ref : objectSpawn) {
    // A piece the pool already took back (a scene reset) is not returned twice.
    if (engine::Transform* t = ref.Get(); t != nullptr && pool != nullptr && pool->IsSpawned(t))
      pieces.push_back(t);
  }
  // Emptied before the pieces are despawned, so a nested call finds nothing to return a second
  // time.
  objectSpawn.clear();
  DespawnPrefabs(pieces);
  returning_ = std::move(pieces);
}

void FighterEffectSpam::ShowAura(bool isShow, bool isOnGround, const engine::Color& auraColor) {
  if (auraRoutine_) {
    // The old sequence has to stop before the pieces are returned. If the aura were hidden after
    // 0.1 s and the sequence ran on, it would spawn the coloured aura at 0.2 s with nothing due to
    // remove it.
    StopCoroutine(auraRoutine_);
    auraRoutine_ = {};
  }
  if (isShow) {
    // Starting again while shown replaces the pieces rather than stacking a second aura.
    ReturnAuraPieces();
    auraRoutine_ = StartCoroutine(AuraSequence(isOnGround, auraColor));
    return;
  }
  // Only the loop needs stopping here; the start sound is left to play to its end.
  if (AudioHandle* audio = audioHandle.Get()) audio->StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
  ReturnAuraPieces();
}

// --- one-shot effects ---

void FighterEffectSpam::ShowAuraTranform() {
  if (engine::Transform* fx = SpawnPrefab(fxData.tranformAuraPrefab.prefab))
    fx->SetPosition(CalculatorSpawnPosition2(fxData.tranformAuraPrefab.offset));
}

void FighterEffectSpam::SpawnJumpFX() {
  if (AudioHandle* audio = audioHandle.Get()) audio->PlaySound(SoundIndex::JUMP);
  if (engine::Transform* fx = SpawnPrefab(fxData.jumpFXPrefab.prefab))
    fx->SetPosition(CalculatorSpawnPosition(fxData.jumpFXPrefab.offset));
}

void FighterEffectSpam::SpawnMoveFX(bool isFlip) {
  if (engine::Transform* fx = SpawnPrefab(fxData.moveFXPrefab.prefab)) {
    fx->SetPosition(CalculatorSpawnPosition(fxData.moveFXPrefab.offset));
    engine::Vector3 scale = fx->localScale();
    // Sets the sign outright instead of flipping it, because a pooled instance may come back still
    // mirrored. A scale of 1.5 or -1.5 becomes -1.5 when `isFlip` and 1.5 otherwise.
    scale.x = isFlip ? -std::abs(scale.x) : std::abs(scale.x);
    fx->SetLocalScale(scale);
  }
}

void FighterEffectSpam::SpawnSmokeFX() {
  if (engine::Transform* fx = SpawnPrefab(fxData.smokeFXPrefab.prefab))
    fx->SetPosition(CalculatorSpawnPosition(fxData.smokeFXPrefab.offset));
}

void FighterEffectSpam::SpawnGroundSmashFX() {
  if (engine::Transform* fx = SpawnPrefab(fxData.groundSmash.prefab))
    fx->SetPosition(CalculatorSpawnPosition2(fxData.groundSmash.offset));
}

void FighterEffectSpam::SpawnBlockFX(const engine::Vector3& position) {
  if (engine::Transform* fx = SpawnPrefab(fxData.blockFxPrefab.prefab)) fx->SetPosition(position);
}

// The copy is not in objectSpawn, so hiding the ki-charge aura leaves it in place. The check goes
// through a weak handle: if the copy is destroyed, the next call makes a new one.
void FighterEffectSpam::ActiveSuperAuraFX() {
  if (superAura_.Get() != nullptr || fxData.superAuraFx.prefab.empty()) return;
  engine::Transform* body = _trans.Get();
  const engine::Prefab* asset = engine::Resources::Load<engine::Prefab>(fxData.superAuraFx.prefab);
  if (body == nullptr || asset == nullptr) return;
  const engine::Vector3 position = CalculatorSpawnPosition(fxData.superAuraFx.offset);
  const engine::Transform* anchor = _tmpTrans.Get();
  const engine::Quaternion rotation = anchor != nullptr ? anchor->rotation() : body->rotation();
  engine::GameObject* aura = engine::Instantiate(asset, body);
  if (aura == nullptr) return;
  // Position and rotation are set in world space after the copy is attached to the body, so they
  // replace whatever placement it got from its parent.
  aura->transform()->SetPosition(position);
  aura->transform()->SetRotation(rotation);
  superAura_ = engine::Ref<engine::GameObject>(aura);
}
