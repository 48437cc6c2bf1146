#pragma once
// Plain player settings (sound on, difficulty, ...) kept as a JSON object in
// `<data folder>/prefs.json`. Loaded on first use, written only by Save(). Main thread only.
//
// Types: each key holds one int, float or string. A getter asked for another type than the one
// stored returns its default, with one exception: GetFloat reads a stored int as that number.
// A stored float is never truncated into an int. Strings are UTF-8 text; invalid bytes are saved
// as U+FFFD.
//
// A prefs.json that is not a JSON object is moved aside as `prefs.json.corrupt-<time>` and read as
// empty. One that exists but cannot be read (or could not be moved aside) is never written over:
// every Save of the run is refused. Problem() tells which of these happened.
//
// When DataFolder::SetPath moves the data folder, pending changes are saved to the old folder
// first and the new folder's file is read on next use.

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/StoreProblem.h"

namespace engine {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // The stored int, or `def` when the key is missing, not an int, or outside the int range.
  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int value);
  // The stored float (or int, converted), else `def`.
  static float GetFloat(std::string_view key, float def = 0.0f);
  // NaN and infinities cannot be stored: they are refused with a Warning and the key is unchanged.
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes prefs.json atomically if anything changed since the last load or save. Returns false
  // (and logs an Error naming the file) when the write failed or was refused; the changes stay
  // pending then.
  static bool Save();

  // What went wrong when prefs.json was read (it is read now if it was not yet); nullopt when it
  // opened cleanly or was absent.
  static std::optional<StoreProblem> Problem();
  // Saves that failed or were refused since the last Reload(), for the exit status.
  static int FailedWrites();

  // Read-only opening for inspecting tools: nothing is moved aside, a file that does not parse is
  // reported as Unreadable and Save writes nothing (returns false without counting a failure).
  // Forgets what is in memory, as Reload() does.
  static void SetReadOnly(bool readOnly);

  // Forgets everything in memory, unsaved changes and the failure count included; the file is read
  // again on next use.
  static void Reload();

  // File name inside the data folder.
  static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
