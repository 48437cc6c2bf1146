#pragma once
// Encrypted text store for the save record and other state the player should not edit by hand.
// Main thread only.
//
// On disk, `<data folder>/secure.dat` holds an 8-byte header ("VALDSEC" + format version), a fresh
// 24-byte random nonce per write, and the XChaCha20-Poly1305 ciphertext of a JSON object of
// strings, with the header as additional data. The 32-byte key is random per install and lives in
// `<data folder>/secure.key`, owner-only (0600); it is never logged.
//
// A data file that fails to authenticate or parse (wrong or lost key, damaged, truncated, foreign) is
// moved aside as `secure.dat.corrupt-<time>`, logged as an Error naming both files and read as empty.
// A key file of the wrong size is moved aside the same way and a new key is made. A data file (or
// key) that exists but cannot be read, or that could not be moved aside, is never written over: the
// store reads as empty and every Flush of the run is refused. Problem() tells which of these
// happened. When DataFolder::SetPath moves the data folder, pending changes are flushed to the old
// folder first.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/StoreProblem.h"

namespace engine {

class SecurePrefs {
 public:
  SecurePrefs() = delete;

  // The stored text, or `def` when the key is absent (or the store could not be read).
  static std::string GetString(std::string_view key, std::string_view def = "");
  // Text is UTF-8; invalid bytes are written as U+FFFD. Takes effect on disk at the next Flush().
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Every key held, in sorted order.
  static std::vector<std::string> Keys();

  // Encrypts and atomically writes secure.dat if anything changed; creates the key on first need.
  // Returns false (and logs an Error naming the file) on failure; the changes stay pending then.
  // Refused (counted as a failure; the Error was logged when the store was read) while the store
  // is Unreadable.
  static bool Flush();

  // What went wrong when the store was read (it is read now if it was not yet); nullopt when it
  // opened cleanly or there was nothing to open.
  static std::optional<StoreProblem> Problem();
  // Flushes that failed or were refused since the last Reload(), for the exit status.
  static int FailedWrites();

  // Read-only opening, for tools that inspect a data folder: nothing is moved aside or created,
  // a file that does not open is reported as Unreadable, and Flush writes nothing (it returns
  // false without counting a failure). Forgets what is in memory, as Reload() does.
  static void SetReadOnly(bool readOnly);

  // Forgets everything in memory (unflushed changes, the key and the failure count included); files
  // are read again on next use.
  static void Reload();

  static constexpr const char* kDataFileName = "secure.dat";
  static constexpr const char* kKeyFileName = "secure.key";
};

}  // namespace engine
