#pragma once
// The stage table ("DataTable/ConfigBattleMap"). Map ids run 1..N in table order: a random map is
// a uniform integer in [0, N) plus 1, and the map screens store the id at the chosen position.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/TBDataTable.h"

struct ConfigBattleMapRecord {
  std::int32_t id = 0;  // map id
  std::string name;     // nothing reads it
  std::string image;    // preview sprite name in the map sprite sheet
  std::string prefab;   // stage template, loaded as "Map/" + prefab

  // Every JSON field, in reading order.
  static std::span<const RecordField<ConfigBattleMapRecord>> Fields();
};

void ReadRecord(engine::FieldReader& in, ConfigBattleMapRecord& record);
void from_json(const engine::Json& json, ConfigBattleMapRecord& record);

class ConfigBattleMap : public TBDataTable<ConfigBattleMapRecord> {
 public:
  static constexpr const char* kResource = "DataTable/ConfigBattleMap";

  static std::unique_ptr<ConfigBattleMap> FromResource(const engine::Json& json, const std::string& file) {
    return ReadTable<ConfigBattleMap>(json, file);
  }
};
