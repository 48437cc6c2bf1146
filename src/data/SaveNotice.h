#pragma once
// A message about the player's saved data, waiting in DataManager until a dialog shows it.

#include <string>

struct SaveNotice {
  enum class Kind {
    // The stored progress could not be used; it is kept aside and a fresh record began.
    SaveUnreadable,
    // The store cannot be read, so nothing is saved this run (the old file is left untouched).
    SavingOff,
    // The stored tournament bracket could not be used; it is kept aside.
    TournamentUnreadable,
  };

  Kind kind = Kind::SaveUnreadable;
  std::string title;   // the line the dialog shows in large type
  std::string detail;  // which file or entry, and where the old one is kept

  static constexpr const char* kSaveUnreadableTitle = "the save could not be read";
  static constexpr const char* kSavingOffTitle = "progress cannot be saved";
  static constexpr const char* kTournamentUnreadableTitle = "the tournament could not be read";
};
