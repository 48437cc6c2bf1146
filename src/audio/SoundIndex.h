#pragma once
// Keys of a fighter's own sounds. They are keys, not positions: a sound list is searched for the
// entry carrying the index. The numbers are stored in content, so they must not change.

#include <cstdint>

enum class SoundIndex : std::int32_t {
  None = 0,
  TELEPORT = 1,
  KI_CHARGE_START = 2,
  KI_CHARGE_LOOP = 3,
  JUMP = 4,
  ATK_1 = 5,
  ATK_2 = 6,
  ATK_3 = 7,
  HIT_1 = 8,
  HIT_2 = 9,
  HIT_3 = 10,
  HIT_4 = 11,
  HIT_5 = 12,
  ULTIMATE_SKILL_CHARGE = 14,
  ULTIMATE_SKILL_ACTIVE = 15,
  TRANSFORM = 16,
  COUNTER = 17,
  GROUND_SMASH = 18,
  SPECIAL_SKILL_ACTIVE = 19,
  SPECIAL_SKILL_EXPLOSION = 20,
  DRAGON_PUNCH = 21,
};
