#pragma once
// Ids of the windows shown over the views. Stored in content; the numbers must not change (no
// dialog has id 0).

#include <cstdint>

enum class DialogIndex : std::int32_t {
  NONE = -1,
  PauseDialog = 0,
  MessageDialog = 2,
  DailyLoginDialog = 4,
  YesNoDialog = 6,
  CreditDialog = 7,
  UnlockWarriorDialog = 8,
  FreeMoneyDialog = 9,
};

// Only the main group is ever built; it serves the menus and the battle alike.
enum class DialogGroupIndex : std::int32_t {
  MainDialogGroup = 0,
  InGameDialogGroup = 1,
};
