#pragma once
// The boss ladder ("DataTable/ConfigBoss"). Boss ids run 0..N-1 in order: the save record's
// current boss number selects the row, and a next boss exists while that number is below N.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/TBDataTable.h"

struct ConfigBossRecord {
  std::int32_t id = 0;         // boss stage number
  std::int32_t reward = 0;     // shown on the boss screen as "x{0}"; a boss win pays nothing
  std::int32_t boss_id = 0;    // warrior id of the boss
  std::int32_t map_id = 0;     // nothing reads it: the player picks the map
  std::int32_t power_id = 0;   // nothing reads it
  std::int32_t hp = 0;         // the boss's maximum HP, replacing its power level's max_hp
  std::int32_t difficult = 0;  // bot level 0..4

  // Every JSON field, in reading order.
  static std::span<const RecordField<ConfigBossRecord>> Fields();
};

void ReadRecord(engine::FieldReader& in, ConfigBossRecord& record);
void from_json(const engine::Json& json, ConfigBossRecord& record);

class ConfigBoss : public TBDataTable<ConfigBossRecord> {
 public:
  static constexpr const char* kResource = "DataTable/ConfigBoss";

  static std::unique_ptr<ConfigBoss> FromResource(const engine::Json& json, const std::string& file) {
    return ReadTable<ConfigBoss>(json, file);
  }
};
