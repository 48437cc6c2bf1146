#pragma once
// Keys of the menu sounds. They are keys, not positions: the manager searches its list for the
// entry carrying the index. The numbers are stored in content, so they must not change.

#include <cstdint>

enum class MenuSoundIndex : std::int32_t {
  None = -1,
  BACK = 0,    // back, close and "no" buttons
  CLICK = 4,   // ordinary buttons
  CHOOSE = 5,  // picking a warrior, a map or an item
  FIGHT = 6,   // confirming a fight set-up
};
