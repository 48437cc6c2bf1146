#pragma once
// Spawn records of a form's data: which effect or skill template appears, when and where.
// Templates are prefab resource paths ("FX/HitSpark"); an empty path spawns nothing.
// Offsets are body-relative world units unless the user says otherwise.

#include <string>

#include "engine/core/Math.h"

// A skill object launched by a state.
struct Projectile {
  std::string prefab;
  float timeCreate = 0;  // seconds after the state's entry
  engine::Vector3 offset{0, 0, 0};
  bool isAutoDestroy = false;
};

// A timed effect of a state.
struct ParticleEffect {
  std::string prefab;
  float timeCreate = 0;  // seconds after the state's entry
  engine::Vector3 offset{0, 0, 0};
  bool isAutoDestroy = false;
};

// One effect of a fighter's effect set.
struct FighterEffectItem {
  std::string prefab;
  engine::Vector3 offset{0, 0, 0};
};

// A fighter's effect set.
struct EffectNormalData {
  FighterEffectItem auraPrefab;
  FighterEffectItem auraBackPrefab;
  FighterEffectItem chargeKiGround1Prefab;
  FighterEffectItem chargeKiGround2Prefab;
  FighterEffectItem tranformAuraPrefab;
  FighterEffectItem superAuraFx;
  FighterEffectItem jumpFXPrefab;
  FighterEffectItem moveFXPrefab;
  FighterEffectItem smokeFXPrefab;
  FighterEffectItem groundSmash;
  FighterEffectItem blockFxPrefab;
};
