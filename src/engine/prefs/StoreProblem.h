#pragma once
// What went wrong when a preference store read its file at start, for callers that tell the player.

#include <filesystem>
#include <string>

namespace engine {

struct StoreProblem {
  enum class Kind {
    // The file could not be opened or understood; it was renamed to `aside` and the store began empty.
    MovedAside,
    // The file (or the key that opens it) exists but could not be read. It is left exactly as it is and
    // the store refuses to write over it for the rest of the run.
    Unreadable,
  };

  Kind kind = Kind::MovedAside;
  std::filesystem::path file;   // the store's file (or its key)
  std::filesystem::path aside;  // MovedAside only: where the old file now is
  std::string reason;           // one line naming the file and what was wrong
};

}  // namespace engine
