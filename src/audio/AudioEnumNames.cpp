#include "audio/AudioEnumNames.h"

#include <array>

template <>
std::span<const EnumEntry<MenuSoundIndex>> EnumEntries<MenuSoundIndex>() {
  using M = MenuSoundIndex;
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
  static constexpr std::array<EnumEntry<MusicIndex>, 3> kEntries{{
      {"None", MusicIndex::None},
      {"MENU", MusicIndex::MENU},
      {"BATTLE", MusicIndex::BATTLE},
  }};
  return kEntries;
}
