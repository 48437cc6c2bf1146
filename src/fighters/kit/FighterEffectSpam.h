#pragma once
// A fighter's effect spawner and its door to the battle's effect pool "InGameEffect": every
// skill, hit and state effect of the fighter is registered and spawned through it. Templates are
// prefab resource paths. Pooled instances belong to the pool; the spawner only keeps weak handles
// to the aura pieces it shows.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/pool/SpawnPool.h"
#include "fighters/SpawnRecords.h"

class AudioHandle;

class FighterEffectSpam : public engine::Behaviour {
 public:
  FighterEffectSpam() { SkipFrameCallbacks(); }

  engine::Ref<engine::Transform> _trans;     // the fighter's body: the first child
  engine::Ref<engine::Transform> _tmpTrans;  // anchor "SpamEffPoint" under the body
  engine::Ref<AudioHandle> audioHandle;
  // The after-image template. Empty: the template named by the fighter's GhostEffect.
  std::string ghostPrefab;
  engine::Ref<engine::SpawnPool> effectPool;
  std::vector<engine::Ref<engine::Transform>> objectSpawn;  // the aura pieces shown now
  EffectNormalData fxData;

  // Set-up with the form's effect set: finds the body, makes the anchor, takes the pool and
  // registers the after-image template (10 made in advance) and the effect templates (1 each).
  void InitFX(const EffectNormalData& fxData_);
  // Registers `prefab` with the pool unless a template of that name is there already, making
  // `preloadAmount` instances in advance. `limitAmount` is accepted and not applied.
  void AddPoolPrefab(const std::string& prefab, int preloadAmount, int limitAmount);
  void AddNewPrefab(const std::string& prefab, int preloadAmount, int limitAmount);
  // Makes sure `amount` instances of `prefab` are ready, registering it when new: room made up
  // front for a moment that shows many at once.
  void PreloadPrefab(const std::string& prefab, int amount);
  // An instance of `prefab` from the pool (its transform), or null.
  engine::Transform* SpawnPrefab(const std::string& prefab);
  // Returns an instance to the pool now / after `time` seconds / every instance of a list.
  void DespawnPrefab(engine::Transform* prefab);
  void Despawn(engine::Transform* prefab, float time);
  void DespawnPrefabs(const std::vector<engine::Transform*>& prefabs);
  // After a transformation: the new set, its templates registered as in InitFX.
  void ReloadFX(const EffectNormalData& fxData_);

  // isShow: starts the ki-charge aura in `auraColor` — the back aura at once; 0.2 s later the
  // charge sounds, the coloured aura and, when `isOnGround`, the two ground pieces. Not isShow:
  // stops the sequence if it still runs, fades the charge loop out and returns every piece.
  void ShowAura(bool isShow, bool isOnGround, const engine::Color& auraColor);
  // True while the aura sequence still waits to show the aura itself.
  bool isAuraRunning() const;
  // The transformation burst at the body (world-axis offset).
  void ShowAuraTranform();
  // Landing puff (with the JUMP sound), forward dust (mirrored when `isFlip`), backward smoke,
  // the knock-down smash and the block spark at `position`.
  void SpawnJumpFX();
  void SpawnMoveFX(bool isFlip);
  void SpawnSmokeFX();
  void SpawnGroundSmashFX();
  void SpawnBlockFX(const engine::Vector3& position);
  // A lasting aura: a copy of superAuraFx's template (not pooled) placed at its offset from the
  // body and attached to it, so it follows the fighter. Once made, later calls keep that one.
  void ActiveSuperAuraFX();
  engine::GameObject* superAura() const { return superAura_.Get(); }
  // World position of `offset` relative to the body (follows mirror and tilt) / the body's world
  // position plus `offset`.
  engine::Vector3 CalculatorSpawnPosition(const engine::Vector3& offset);
  engine::Vector3 CalculatorSpawnPosition2(const engine::Vector3& offset) const;

  // Gives every sprite and particle of an effect instance the colour `color` (their own alphas
  // kept).
  static void TintEffect(engine::Transform* instance, const engine::Color& color);

 private:
  engine::SpawnPool* Pool();
  void RegisterEffectSet();
  engine::Coroutine AuraSequence(bool isOnGround, engine::Color auraColor);
  engine::Transform* SpawnAuraPiece(const FighterEffectItem& item, bool bodyFrame);
  void ReturnAuraPieces();

  std::vector<engine::Transform*> returning_;  // ReturnAuraPieces' list, kept for its capacity
  engine::CoroutineHandle auraRoutine_;
  engine::Ref<engine::GameObject> superAura_;
};
