#pragma once
// The hits of a warrior form and the push profiles that move a struck fighter. The enumeration
// numbers are stored in content, so they must not change.

#include <cstdint>
#include <string>

#include "audio/SoundIndex.h"

// Which reaction the victim gets.
enum class HitType : std::int32_t { NORMAL = 0, HARD = 1, BROKEN = 2 };

// The victim's reaction animation; anything but NONE also shakes the camera.
enum class HitAnimation : std::int32_t { NONE = 0, HIT_UP = 1, HIT_BACK = 2, HIT_HARD = 3 };

// The numeric value is the damage multiplier (NONE deals nothing).
enum class HitDamageType : std::int32_t {
  NONE = 0,
  DAMAGE_BASE = 1,
  DAMAGE_X_2 = 2,
  DAMAGE_X_3 = 3,
  DAMAGE_X_4 = 4,
  DAMAGE_X_6 = 6,
  DAMAGE_X10 = 10,
  DAMAGE_X12 = 12,
  DAMAGE_X20 = 20,
};

// The key of a form's hits.
enum class HitDataIndexName : std::int32_t {
  NONE = 0,
  ATK_COMBO_1 = 1,
  ATK_COMBO_2 = 2,
  ATK_COMBO_3 = 3,
  ATK_COMBO_4 = 4,
  NORMAL_MOVE = 5,
  ULTIMATE_MOVE_0 = 6,
  STRONG_ATK_WEAK_1 = 7,
  STRONG_ATK_END = 8,
  STRONG_ATK_MOVE = 9,
  DASH_ATK = 10,
  COUNTER = 11,
  COUNTER_ATK = 12,
  ULTIMATE_MOVE_1 = 13,
  ULTIMATE_MOVE_LOSE = 14,
  STRONG_ATK_WEAK_0 = 15,
  SPECIAL_SKILL_NORMAL = 16,
  SPECIAL_SKILL_END = 17,
};

// The key of a push profile.
enum class PushType : std::int32_t {
  NONE = 0,
  NORMAL_ATTACK = 1,
  STRONG_MOVE = 2,
  STRONG_ATTACK = 3,
  COUNTER_MOVE = 4,
  NORMAL_HIT = 5,
  HARD_HIT = 6,
  WEAK_HIT = 7,
  WEAK_ATTACK = 8,
};

// One hit of a form.
struct HitData {
  HitDataIndexName index = HitDataIndexName::NONE;
  HitType hitType = HitType::NORMAL;
  HitAnimation hitAnimation = HitAnimation::NONE;
  SoundIndex hitSound = SoundIndex::None;  // played by the attacker when the hit lands
  PushType pushType = PushType::NONE;      // the push profile that moves the victim
  HitDamageType damageType = HitDamageType::NONE;
  std::string hitFx;           // effect template (resource path) spawned at the hit; empty = none
  float pushDirection = 0;     // degrees the victim's push is turned from the attack direction
  float stunTime = 0;          // seconds the victim stays in its normal-hit state
  bool canCounter = false;     // the hit can be countered
  bool canBreakBlock = false;  // the attacker treats the hit as landed even on a block
};

// One push profile: a start speed that decays by friction for a fixed time.
struct PushData {
  PushType pushType = PushType::NONE;
  float speed = 0;     // world units per second at the start
  float friction = 0;  // per second: speed drops by friction × speed × frame time, not below 0
  float pushTime = 0;  // seconds
};
