/*
 * Supplies the tables that pair enumerators with their names, one explicit specialization of
 * EnumEntries per enumeration. Each table is a constant array built at compile time, and the
 * function hands back a view of it, so a call copies nothing. Callers choose a table by the
 * enumeration type alone, so the same name can appear in several tables without a clash. These
 * specializations are ordinary functions rather than inline ones, so they are defined once here
 * and only declared in the header.
 */
#include "fighters/EnumNames.h"

#include <array>

template <>
std::span<const EnumEntry<StateID>> EnumEntries<StateID>() {
// E is redefined for each enumeration and undefined after its table, so a row names just the
// enumerator while the macro fixes which enumeration it belongs to.
#define E(N) VALDROME_ENUM_ENTRY(StateID, N)
  // The array must be static: the returned span does not own its elements and would dangle if the
  // array ended with the call. Its length is deduced from the rows, so an added state needs a new
  // row here but no count to update. MAX has a row too, which makes the span 25 entries long.
  static constexpr std::array kEntries{E(NULL_STATE),
                                       E(IDLE_STATE),
                                       E(MOVE_STATE),
                                       E(PUSH_MOVE_STATE),
                                       E(BLOCK_STATE),
                                       E(COUNTER_STATE),
                                       E(COUNTER_ACTIVE_STATE),
                                       E(CHARGE_KI_STATE),
                                       E(POWER_UP_STATE),
                                       E(TRANSFORM_STATE),
                                       E(DASH_STATE),
                                       E(DASH_ATTACK_STATE),
                                       E(ATTACK_COMBO_0_STATE),
                                       E(ATTACK_COMBO_1_STATE),
                                       E(ATTACK_COMBO_2_STATE),
                                       E(ATTACK_COMBO_3_STATE),
                                       E(ATTACK_STRONG_STATE),
                                       E(NORMAL_KI_SKILL_STATE),
                                       E(ULTIMATE_KI_SKILL_STATE),
                                       E(SPECIAL_KI_SKILL_STATE),
                                       E(HIT_NORMAL_STATE),
                                       E(HIT_HARD_STATE),
                                       E(WIN_STATE),
                                       E(DEAD_STATE),
                                       E(MAX)};
#undef E
  return kEntries;
}

template <>
std::span<const EnumEntry<HitType>> EnumEntries<HitType>() {
#define E(N) VALDROME_ENUM_ENTRY(HitType, N)
  // All rows must have one common type, since the array's element type is deduced from them.
  static constexpr std::array kEntries{E(NORMAL), E(HARD), E(BROKEN)};
#undef E
  return kEntries;
}

template <>
std::span<const EnumEntry<HitAnimation>> EnumEntries<HitAnimation>() {
#define E(N) VALDROME_ENUM_ENTRY(HitAnimation, N)
  static constexpr std::array kEntries{E(NONE), E(HIT_UP), E(HIT_BACK), E(HIT_HARD)};
#undef E
  return kEntries;
}

template <>
std::span<const EnumEntry<HitDamageType>> EnumEntries<HitDamageType>() {
#define E(N) VALDROME_ENUM_ENTRY(HitDamageType, N)
  // The spelling changes at two digits: DAMAGE_X_6 has an underscore before the number, DAMAGE_X10
  // has none.
  static constexpr std::array kEntries{E(NONE),       E(DAMAGE_BASE), E(DAMAGE_X_2),
                                       E(DAMAGE_X_3), E(DAMAGE_X_4),  E(DAMAGE_X_6),
                                       E(DAMAGE_X10), E(DAMAGE_X12),  E(DAMAGE_X20)};
#undef E
  return kEntries;
}

template <>
std::span<const EnumEntry<HitDataIndexName>> EnumEntries<HitDataIndexName>() {
#define E(N) VALDROME_ENUM_ENTRY(HitDataIndexName, N)
  // Numbered names are not all neighbours here: STRONG_ATK_WEAK_1 comes well before
  // STRONG_ATK_WEAK_0, and ULTIMATE_MOVE_0 and ULTIMATE_MOVE_1 are apart. Do not take a row's
  // place from the digit in its name.
  static constexpr std::array kEntries{E(NONE),
                                       E(ATK_COMBO_1),
                                       E(ATK_COMBO_2),
                                       E(ATK_COMBO_3),
                                       E(ATK_COMBO_4),
                                       E(NORMAL_MOVE),
                                       E(ULTIMATE_MOVE_0),
                                       E(STRONG_ATK_WEAK_1),
                                       E(STRONG_ATK_END),
                                       E(STRONG_ATK_MOVE),
                                       E(DASH_ATK),
                                       E(COUNTER),
                                       E(COUNTER_ATK),
                                       E(ULTIMATE_MOVE_1),
                                       E(ULTIMATE_MOVE_LOSE),
                                       E(STRONG_ATK_WEAK_0),
                                       E(SPECIAL_SKILL_NORMAL),
                                       E(SPECIAL_SKILL_END)};
#undef E
  return kEntries;
}

template <>
std::span<const EnumEntry<PushType>> EnumEntries<PushType>() {
#define E(N) VALDROME_ENUM_ENTRY(PushType, N)
  static constexpr std::array kEntries{E(NONE),          E(NORMAL_ATTACK), E(STRONG_MOVE),
                                       E(STRONG_ATTACK), E(COUNTER_MOVE),  E(NORMAL_HIT),
                                       E(HARD_HIT),      E(WEAK_HIT),      E(WEAK_ATTACK)};
#undef E
  return kEntries;
}

template <>
std::span<const EnumEntry<Direction>> EnumEntries<Direction>() {
#define E(N) VALDROME_ENUM_ENTRY(Direction, N)
  // The rows cover the same nine directions that the dash code switches over, NONE included.
  static constexpr std::array kEntries{E(NONE),    E(LEFT),      E(RIGHT),    E(UP),        E(DOWN),
                                       E(LEFT_UP), E(LEFT_DOWN), E(RIGHT_UP), E(RIGHT_DOWN)};
#undef E
  return kEntries;
}

#undef VALDROME_ENUM_ENTRY
