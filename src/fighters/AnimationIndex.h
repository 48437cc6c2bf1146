/*
 * Gives the rest of the game named integer ids for animation states, so callers pass a constant
 * instead of spelling a state name. The values are set in the source file, and StateNames offers
 * the matching texts.
 */
#pragma once
// Identifiers of the animation states every fighter's controller provides (the hash of each name).

#include <array>
#include <string_view>

// The members have no initializer here, so code that includes this header cannot use them as case
// labels or template arguments; compare them with if instead. A new state needs a declaration
// here, a definition and an entry in StateNames.
struct AnimationIndex {
  static const int WIN;
  static const int INTRO;
  static const int IDLE;
  static const int PREPARE;
  static const int SHOW_UP;
  static const int BLOCK;
  static const int COUNTER;
  static const int COUNTER_PREPARE;
  static const int CHARGE;
  static const int TRANSFORM;
  static const int TRANSFORM_PREPARE;
  static const int MOVE_UP;
  static const int MOVE_DOWN;
  static const int MOVE_FORWARD;
  static const int MOVE_BACK;
  static const int MOVE_PUSH;
  static const int ATK_COMBO_0;
  static const int ATK_COMBO_1;
  static const int ATK_COMBO_2;
  static const int ATK_COMBO_3;
  static const int SUPER_ATK;
  static const int SUPER_ATK_DASH;
  static const int NORMAL_SKILL_0;
  static const int NORMAL_SKILL_1;
  static const int ULTIMATE_SKILL;
  static const int ULTIMATE_SKILL_CHARGE;
  static const int SPECIAL_SKILL_CHARGE;
  static const int SPECIAL_SKILL;
  static const int HIT_NORMAL_0;
  static const int HIT_NORMAL_1;
  static const int HIT_HARD;
  static const int DEAD;
  static const int FALL;
  static const int DASH;
  static const int DASH_END;
  static const int DASH_ATK_UP;
  static const int DASH_ATK_DOWN;
  static const int DASH_ATK_FORWARD;
  static const int DASH_ATK_BACK;

  // The 39 state names, for content checks.
  static const std::array<std::string_view, 39>& StateNames();
};
