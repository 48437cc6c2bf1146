#pragma once
// The game-mode table ("DataTable/ConfigGameMode"), keyed by the GameMode number.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/TBDataTable.h"

struct ConfigGameModeRecord {
  std::int32_t id = 0;      // the GameMode value
  std::string name;         // mode title on the mode-select screen
  std::int32_t reward = 0;  // shown as "x{0}"; a negative value is shown as "x???"
  std::string trainer_img;  // nothing reads it
  std::string rule;         // rule text on the mode-select screen

  // Every JSON field, in reading order.
  static std::span<const RecordField<ConfigGameModeRecord>> Fields();
};

void ReadRecord(engine::FieldReader& in, ConfigGameModeRecord& record);
void from_json(const engine::Json& json, ConfigGameModeRecord& record);

class ConfigGameMode : public TBDataTable<ConfigGameModeRecord> {
 public:
  static constexpr const char* kResource = "DataTable/ConfigGameMode";

  static std::unique_ptr<ConfigGameMode> FromResource(const engine::Json& json, const std::string& file) {
    return ReadTable<ConfigGameMode>(json, file);
  }
};
