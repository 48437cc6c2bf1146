#pragma once
// The power-level table ("DataTable/ConfigWarriorPower"): fighter statistics of one power level.
// A warrior's fighter info names its start level; a power-up moves to the row with id + 1, so the
// levels of one form have consecutive ids.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/TBDataTable.h"

struct ConfigWarriorPowerRecord {
  std::int32_t id = 0;      // power level id
  std::int32_t max_hp = 0;  // a fighter enters a fight with full HP
  std::int32_t def = 0;     // defence; not used by the fight
  float max_ki = 0;         // a fighter enters a fight with half of it
  float speed_x = 0;        // horizontal movement speed, world units per second
  float speed_y = 0;        // vertical movement speed, world units per second
  float damage = 0;         // damage factor of the fighter's attacks

  // Every JSON field, in reading order.
  static std::span<const RecordField<ConfigWarriorPowerRecord>> Fields();
};

void ReadRecord(engine::FieldReader& in, ConfigWarriorPowerRecord& record);
void from_json(const engine::Json& json, ConfigWarriorPowerRecord& record);

class ConfigWarriorPower : public TBDataTable<ConfigWarriorPowerRecord> {
 public:
  static constexpr const char* kResource = "DataTable/ConfigWarriorPower";

  static std::unique_ptr<ConfigWarriorPower> FromResource(const engine::Json& json, const std::string& file) {
    return ReadTable<ConfigWarriorPower>(json, file);
  }
};
