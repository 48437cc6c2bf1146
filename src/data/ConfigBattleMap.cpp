/*
 * Ties the members of a stage record to their JSON keys in one list and passes both ways of
 * reading a record on to the shared table helpers.
 */
#include "data/ConfigBattleMap.h"

#include <array>

std::span<const RecordField<ConfigBattleMapRecord>> ConfigBattleMapRecord::Fields() {
  using R = ConfigBattleMapRecord;
  // Static, because the returned span only points at the array.
  static constexpr std::array<RecordField<R>, 4> kFields{{
      FieldOf<&R::id>("id"),
      FieldOf<&R::name>("name"),
      FieldOf<&R::image>("image"),
      FieldOf<&R::prefab>("prefab"),
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigBattleMapRecord& record) {
  ReadFields(in, record);
}

void from_json(const engine::Json& json, ConfigBattleMapRecord& record) {
  ReadRecordJson(json, record);
}
