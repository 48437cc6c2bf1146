/*
 * Describes a challenge row as a list of key and member pairs, and routes reads from a field
 * reader or from plain JSON to the shared helpers.
 */
#include "data/ConfigChallenges.h"

#include <array>

std::span<const RecordField<ConfigChallengesRecord>> ConfigChallengesRecord::Fields() {
  using R = ConfigChallengesRecord;
  // A key here must match the table's JSON spelling, whatever the member is called.
  static constexpr std::array<RecordField<R>, 7> kFields{{
      FieldOf<&R::id>("id"),
      FieldOf<&R::name>("name"),
      FieldOf<&R::player_id>("player_id"),
      FieldOf<&R::enemy_id>("enemy_id"),
      FieldOf<&R::map_id>("map_id"),
      FieldOf<&R::difficult>("difficult"),
      FieldOf<&R::reward>("reward"),
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigChallengesRecord& record) {
  ReadFields(in, record);
}

void from_json(const engine::Json& json, ConfigChallengesRecord& record) {
  ReadRecordJson(json, record);
}
