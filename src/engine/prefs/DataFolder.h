#pragma once
// The folder that holds the player's saves and settings (prefs.json, secure.dat, secure.key).
// Main thread only.

#include <cstdint>
#include <filesystem>

namespace engine {

class DataFolder {
 public:
  DataFolder() = delete;

  // Points saves at `path` (from --data-dir or the platform's preference folder). An empty path
  // returns to DefaultPath(). Nothing is created until Path() is next called.
  static void SetPath(std::filesystem::path path);

  // The folder in use; the first call after SetPath creates it (and any missing parents) with
  // owner-only permissions (0700). A folder that already exists keeps its permissions. If it cannot
  // be created an Error is logged and the path is still returned, so later writes report the failure.
  static std::filesystem::path Path();

  // Where saves go when SetPath was never called: $XDG_DATA_HOME/valdrome when that is an absolute
  // path, else $HOME/.local/share/valdrome (home from the password database when HOME is unset).
  static std::filesystem::path DefaultPath();

  // Changes on every SetPath, so the stores can tell that what they loaded belongs elsewhere.
  static std::uint64_t Generation();
};

}  // namespace engine
