/*
 * Keeps the training choices as one JSON object on disk and one cached copy in memory. Load reads
 * the file and FromJson checks it strictly; text that fails the check sends the file aside and
 * yields the defaults. Current hands out the cached copy and loads again once the data folder's
 * generation has changed, and SaveCurrent writes that copy back. Edits made through Current's
 * reference reach the disk only when a save follows.
 */
#include "battle/training/TrainingSettings.h"

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"

namespace {

struct ModeWords {
  DummyMode mode;
  std::string_view name;
  std::string_view label;
};
// Rows must stand in the enum's order, since the name and label lookups index by the enum value:
// RECORDED is 5 and reads the sixth row.
constexpr std::array<ModeWords, kDummyModeCount> kModes{{
    {DummyMode::STAND, "STAND", "Stand"},
    {DummyMode::BLOCK_ALL, "BLOCK_ALL", "Block all"},
    {DummyMode::BLOCK_AFTER_FIRST, "BLOCK_AFTER_FIRST", "Block after first hit"},
    {DummyMode::COUNTER, "COUNTER", "Counter stance"},
    {DummyMode::RANDOM, "RANDOM", "Random"},
    {DummyMode::RECORDED, "RECORDED", "Recorded loop"},
}};

std::optional<TrainingSettings>& Loaded() {
  static std::optional<TrainingSettings> settings;
  return settings;
}

// The data folder the loaded settings came from (a new one loads again).
std::uint64_t& LoadedGeneration() {
  static std::uint64_t generation = 0;
  return generation;
}

}  // namespace

std::string_view DummyModeName(DummyMode mode) {
  return kModes[static_cast<std::size_t>(mode)].name;
}

std::string_view DummyModeLabel(DummyMode mode) {
  return kModes[static_cast<std::size_t>(mode)].label;
}

std::optional<DummyMode> ParseDummyMode(std::string_view name) {
  for (const ModeWords& m : kModes) {
    if (m.name == name) return m.mode;
  }
  return std::nullopt;
}

nlohmann::json TrainingSettings::ToJson() const {
  return nlohmann::json{{"dummy", DummyModeName(dummy)},
                        {"refillHp", refillHp},
                        {"refillKi", refillKi},
                        {"showHitBoxes", showHitBoxes},
                        {"showInputHistory", showInputHistory},
                        {"damageNumbers", damageNumbers}};
}

// Keys absent from the object keep their defaults, so {"refillHp": false} changes that one flag
// alone, while a single unknown key or wrong value type rejects the whole record.
std::optional<TrainingSettings> TrainingSettings::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) return std::nullopt;
  TrainingSettings s;
  for (const auto& [key, value] : json.items()) {
    if (key == "dummy") {
      if (!value.is_string()) return std::nullopt;
      const auto mode = ParseDummyMode(value.get<std::string>());
      if (!mode) return std::nullopt;
      s.dummy = *mode;
      continue;
    }
    bool* flag = key == "refillHp"           ? &s.refillHp
                 : key == "refillKi"         ? &s.refillKi
                 : key == "showHitBoxes"     ? &s.showHitBoxes
                 : key == "showInputHistory" ? &s.showInputHistory
                 : key == "damageNumbers"    ? &s.damageNumbers
                                             : nullptr;
    if (flag == nullptr || !value.is_boolean()) return std::nullopt;
    *flag = value.get<bool>();
  }
  return s;
}

TrainingSettings TrainingSettings::Load(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  std::string error;
  const auto text = engine::AtomicFile::ReadFile(file, &error);
  if (!text) {
    // A failed read that leaves the error text empty gives the defaults without a log line.
    if (!error.empty()) engine::Log::Warning("training settings: {}; using the defaults", error);
    return {};
  }
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so
  // FromJson turns it down like any other bad record.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (auto settings = FromJson(json)) return *settings;
  engine::AtomicFile::MoveAside(file, "not a training settings record");
  engine::Log::Warning("training settings: {} is damaged; using the defaults", file.string());
  return {};
}

bool TrainingSettings::Save(const std::filesystem::path& folder) const {
  return engine::AtomicFile::WriteAtomically(folder / kFileName, ToJson().dump(2), nullptr);
}

TrainingSettings& TrainingSettings::Current() {
  // The generation is compared as well, so a change of folder replaces the cached values,
  // including edits not yet saved.
  if (!Loaded() || LoadedGeneration() != engine::DataFolder::Generation()) {
    Loaded() = Load(engine::DataFolder::Path());
    LoadedGeneration() = engine::DataFolder::Generation();
  }
  return *Loaded();
}

void TrainingSettings::SaveCurrent() {
  Current().Save(engine::DataFolder::Path());
}

void TrainingSettings::Forget() {
  // This destroys the cached object, so references obtained from Current() must not be used
  // afterwards.
  Loaded().reset();
}
