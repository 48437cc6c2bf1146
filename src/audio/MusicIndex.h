#pragma once
// Keys of the music tracks, searched for in the manager's list like MenuSoundIndex. Stored in
// content, so the numbers must not change.

#include <cstdint>

enum class MusicIndex : std::int32_t {
  None = -1,
  MENU = 0,
  BATTLE = 4,
  // Tracks a stage may name for its fights in place of BATTLE.
  BATTLE_STORM = 5,
  BATTLE_DUSK = 6,
  BATTLE_ISLES = 7,
};
