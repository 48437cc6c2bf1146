/*
 * Supplies the name tables that let content spell audio keys as words. Each specialization returns
 * a span over a static constexpr array, so the view stays valid after the call returns. A key
 * added to one of the enums needs an entry here before content can use its name.
 */
#include "audio/AudioEnumNames.h"

#include <array>

template <>
std::span<const EnumEntry<MenuSoundIndex>> EnumEntries<MenuSoundIndex>() {
  using M = MenuSoundIndex;
  // The size is written out: a sixth entry does not compile until the 5 is raised with it.
  static constexpr std::array<EnumEntry<M>, 5> kEntries{{
      {"None", M::None},
      {"BACK", M::BACK},
      {"CLICK", M::CLICK},
      {"CHOOSE", M::CHOOSE},
      {"FIGHT", M::FIGHT},
  }};
  return kEntries;
}

template <>
std::span<const EnumEntry<MusicIndex>> EnumEntries<MusicIndex>() {
  static constexpr std::array<EnumEntry<MusicIndex>, 6> kEntries{{
      {"None", MusicIndex::None},
      {"MENU", MusicIndex::MENU},
      {"BATTLE", MusicIndex::BATTLE},
      {"BATTLE_STORM", MusicIndex::BATTLE_STORM},
      {"BATTLE_DUSK", MusicIndex::BATTLE_DUSK},
      {"BATTLE_ISLES", MusicIndex::BATTLE_ISLES},
  }};
  return kEntries;
}

template <>
std::span<const EnumEntry<SoundIndex>> EnumEntries<SoundIndex>() {
// Spares repeating the enum type in each entry; undefined right after the table so the one-letter
// name does not leak further.
#define E(N) VALDROME_ENUM_ENTRY(SoundIndex, N)
  // The size is deduced here, so adding an entry is enough. Position and value differ: no key has
  // the number 13, so DRAGON_PUNCH sits at position 20 but has the value 21.
  static constexpr std::array kEntries{E(None),
                                       E(TELEPORT),
                                       E(KI_CHARGE_START),
                                       E(KI_CHARGE_LOOP),
                                       E(JUMP),
                                       E(ATK_1),
                                       E(ATK_2),
                                       E(ATK_3),
                                       E(HIT_1),
                                       E(HIT_2),
                                       E(HIT_3),
                                       E(HIT_4),
                                       E(HIT_5),
                                       E(ULTIMATE_SKILL_CHARGE),
                                       E(ULTIMATE_SKILL_ACTIVE),
                                       E(TRANSFORM),
                                       E(COUNTER),
                                       E(GROUND_SMASH),
                                       E(SPECIAL_SKILL_ACTIVE),
                                       E(SPECIAL_SKILL_EXPLOSION),
                                       E(DRAGON_PUNCH)};
#undef E
  return kEntries;
}
