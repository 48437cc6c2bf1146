#pragma once
// Numbers of the fighter states. MAX is the size of every fighter's state table; slots 24 to 29
// stay empty.

#include <cstdint>

enum class StateID : std::int32_t {
  NULL_STATE = 0,
  IDLE_STATE = 1,
  MOVE_STATE = 2,
  PUSH_MOVE_STATE = 3,
  BLOCK_STATE = 4,
  COUNTER_STATE = 5,
  COUNTER_ACTIVE_STATE = 6,
  CHARGE_KI_STATE = 7,
  POWER_UP_STATE = 8,
  TRANSFORM_STATE = 9,
  DASH_STATE = 10,
  DASH_ATTACK_STATE = 11,
  ATTACK_COMBO_0_STATE = 12,
  ATTACK_COMBO_1_STATE = 13,
  ATTACK_COMBO_2_STATE = 14,
  ATTACK_COMBO_3_STATE = 15,
  ATTACK_STRONG_STATE = 16,
  NORMAL_KI_SKILL_STATE = 17,
  ULTIMATE_KI_SKILL_STATE = 18,
  SPECIAL_KI_SKILL_STATE = 19,
  HIT_NORMAL_STATE = 20,
  HIT_HARD_STATE = 21,
  WIN_STATE = 22,
  DEAD_STATE = 23,
  MAX = 30,
};

inline constexpr int kStateTableSize = static_cast<int>(StateID::MAX);

// True for the four combo steps.
constexpr bool IsComboState(StateID id) {
  return id >= StateID::ATTACK_COMBO_0_STATE && id <= StateID::ATTACK_COMBO_3_STATE;
}
