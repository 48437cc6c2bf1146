/*
 * Names the JSON keys of a boss row once, next to the members they fill, and hands single-record
 * reads to the shared helpers.
 */
#include "data/ConfigBoss.h"

#include <array>

std::span<const RecordField<ConfigBossRecord>> ConfigBossRecord::Fields() {
  using R = ConfigBossRecord;
  // The 7 must grow with the list: an eighth row without it does not compile.
  static constexpr std::array<RecordField<R>, 7> kFields{{
      FieldOf<&R::id>("id"),
      FieldOf<&R::reward>("reward"),
      FieldOf<&R::boss_id>("boss_id"),
      FieldOf<&R::map_id>("map_id"),
      FieldOf<&R::power_id>("power_id"),
      FieldOf<&R::hp>("hp"),
      FieldOf<&R::difficult>("difficult"),
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigBossRecord& record) {
  ReadFields(in, record);
}

void from_json(const engine::Json& json, ConfigBossRecord& record) {
  ReadRecordJson(json, record);
}
