/*
 * Holds the settings as one JSON object in memory and moves it to and from disk. The getters,
 * setters and deletes go through Loaded(), which reads the file on first use and again when
 * DataFolder::Generation() has changed. Changes touch memory and raise the dirty flag; WriteFile()
 * runs from Save(), or from Loaded() just before it turns to another folder. The failure count and
 * the read-only flag sit outside PrefsState, because that struct is replaced whole on each load.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"

namespace engine {
namespace {

using Json = nlohmann::json;

struct PrefsState {
  Json values = Json::object();
  bool loaded = false;
  bool dirty = false;
  // DataFolder::Generation() at the time of the load; a different value now means the values
  // belong to another folder.
  std::uint64_t generation = 0;
  std::filesystem::path file;
  std::optional<StoreProblem> problem;
  bool blocked = false;  // the file could not be read: never write over it
};

PrefsState& RawState() {
  static PrefsState state;
  return state;
}

int& Failures() {
  static int failures = 0;
  return failures;
}

bool& ReadOnly() {
  static bool readOnly = false;
  return readOnly;
}

// Invalid UTF-8 in a stored string is written as U+FFFD rather than failing the whole save.
bool WriteFile(PrefsState& s) {
  // Tested before the blocked flag, so a refusal in read-only mode is not counted as a failure.
  if (ReadOnly()) return false;
  if (s.blocked) {  // announced when the store was read
    ++Failures();
    return false;
  }
  std::string error;
  if (!AtomicFile::WriteAtomically(
          s.file, s.values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", &error)) {
    Log::Error("PlayerPrefs: {}", error);
    ++Failures();
    return false;
  }
  // Cleared only after a successful write, so a failed Save() can be tried again with the same
  // changes.
  s.dirty = false;
  return true;
}

void Block(PrefsState& s, std::string reason) {
  if (!ReadOnly()) Log::Error("PlayerPrefs: {}; it is left untouched and nothing is saved this run", reason);
  s.blocked = true;
  s.problem = StoreProblem{StoreProblem::Kind::Unreadable, s.file, {}, std::move(reason)};
}

// After a successful move the store is not blocked: it starts empty and the next write creates a
// new file. In read-only mode nothing may be moved, so the same damage blocks the store instead.
void KeepAside(PrefsState& s, const std::string& reason) {
  const std::string what = fmt::format("{} cannot be read: {}", s.file.string(), reason);
  if (ReadOnly()) {
    Block(s, what);
    return;
  }
  std::optional<std::filesystem::path> aside = AtomicFile::MoveAside(s.file, reason);
  if (!aside) {
    Block(s, what + "; it could not be moved aside either");
    return;
  }
  s.problem = StoreProblem{StoreProblem::Kind::MovedAside, s.file, *aside, what};
}

void ReadFile(PrefsState& s) {
  std::string error;
  std::optional<std::string> text = AtomicFile::ReadFile(s.file, &error);
  if (!text) {
    // No text and no error means there is no file: the store starts empty and reports no problem.
    if (!error.empty()) Block(s, error);
    return;
  }
  Json parsed;
  try {
    parsed = Json::parse(*text);
  } catch (const Json::parse_error& e) {
    KeepAside(s, e.what());
    return;
  }
  // Text such as [1, 2] parses well but has no keys to look up.
  if (!parsed.is_object()) {
    KeepAside(s, "the top level is not a JSON object");
    return;
  }
  s.values = std::move(parsed);
}

PrefsState& Loaded() {
  PrefsState& s = RawState();
  const std::uint64_t generation = DataFolder::Generation();
  if (s.loaded && s.generation == generation) return s;
  // Must come before the reset, while s.file still names the old folder.
  if (s.loaded && s.dirty) WriteFile(s);  // changes belong to the folder they were made in
  s = PrefsState{};
  // Set before reading, so a file that cannot be read is not tried again on each call.
  s.loaded = true;
  s.generation = generation;
  s.file = DataFolder::Path() / PlayerPrefs::kFileName;
  ReadFile(s);
  return s;
}

// The pointer leads into the live store, so use it before anything changes or reloads the values.
const Json* Find(std::string_view key) {
  const Json& values = Loaded().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

void Store(std::string_view key, Json value) {
  PrefsState& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end() && *it == value) return;
  s.values[std::string(key)] = std::move(value);
  s.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) {
  const Json* v = Find(key);
  if (v == nullptr || !v->is_number_integer()) return def;
  // The parser keeps non-negative numbers as unsigned, so 2147483648 arrives here and gives `def`,
  // while -5 takes the signed path below.
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : def;
  }
  auto i = v->get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(i);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store(key, Json(value));
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  const Json* v = Find(key);
  if (v == nullptr) return def;
  if (v->is_number_float()) return static_cast<float>(v->get<double>());
  // Must precede the next test, which is true for unsigned numbers too and would read values above
  // the int64 range wrongly.
  if (v->is_number_unsigned()) return static_cast<float>(v->get<std::uint64_t>());
  if (v->is_number_integer()) return static_cast<float>(v->get<std::int64_t>());
  return def;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("PlayerPrefs: refused to store non-finite float under \"{}\"", key);
    return;
  }
  // Widening to double is exact, so GetFloat()'s cast back yields the same float.
  Store(key, Json(static_cast<double>(value)));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  const Json* v = Find(key);
  if (v == nullptr || !v->is_string()) return std::string(def);
  return v->get<std::string>();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store(key, Json(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  PrefsState& s = Loaded();
  if (s.values.empty()) return;
  s.values = Json::object();
  s.dirty = true;
}

// With nothing pending this returns true without touching the disk, even in read-only mode or when
// the store is blocked.
bool PlayerPrefs::Save() {
  PrefsState& s = Loaded();
  return !s.dirty || WriteFile(s);
}

std::optional<StoreProblem> PlayerPrefs::Problem() {
  return Loaded().problem;
}

int PlayerPrefs::FailedWrites() {
  return Failures();
}

// The state is dropped so that the next use reads the file under the new mode. The failure count
// is kept.
void PlayerPrefs::SetReadOnly(bool readOnly) {
  RawState() = PrefsState{};
  ReadOnly() = readOnly;
}

void PlayerPrefs::Reload() {
  RawState() = PrefsState{};
  Failures() = 0;
}

}  // namespace engine
