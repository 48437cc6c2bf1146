#pragma once
// What the training tools remember between runs, in a file of their own in the data folder
// ("training.json"). A missing file gives the defaults; a damaged one is moved aside, logged and
// read as the defaults.

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

enum class DummyMode { STAND, BLOCK_ALL, BLOCK_AFTER_FIRST, COUNTER, RANDOM, RECORDED };
inline constexpr int kDummyModeCount = 6;

// "STAND", "BLOCK_ALL" ... as stored; and the words the panel shows ("Stand", "Block all" ...).
std::string_view DummyModeName(DummyMode mode);
std::string_view DummyModeLabel(DummyMode mode);
std::optional<DummyMode> ParseDummyMode(std::string_view name);

struct TrainingSettings {
  static constexpr const char* kFileName = "training.json";

  DummyMode dummy = DummyMode::STAND;
  bool refillHp = true;
  bool refillKi = true;
  bool showHitBoxes = true;
  bool showInputHistory = true;
  // Damage numbers where blows strike, in every mode.
  bool damageNumbers = false;

  bool operator==(const TrainingSettings&) const = default;

  nlohmann::json ToJson() const;
  // Nullopt for anything but an object of known keys with values of the right kind.
  static std::optional<TrainingSettings> FromJson(const nlohmann::json& json);

  // From `folder`/training.json (see above).
  static TrainingSettings Load(const std::filesystem::path& folder);
  // Writes atomically; false (logged) when it could not.
  bool Save(const std::filesystem::path& folder) const;

  // The settings of this run: loaded from the data folder on first use.
  static TrainingSettings& Current();
  // Writes Current() to the data folder.
  static void SaveCurrent();
  // Forgets Current(), so the next use loads again (a test's new data folder).
  static void Forget();
};
