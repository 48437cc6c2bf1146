/*
 * Pairs each game-mode member with its JSON key and leaves the reading, from a field reader or
 * from plain JSON, to the shared helpers.
 */
#include "data/ConfigGameMode.h"

#include <array>

std::span<const RecordField<ConfigGameModeRecord>> ConfigGameModeRecord::Fields() {
  using R = ConfigGameModeRecord;
  // Constant data with static lifetime, so the span stays valid after the return.
  static constexpr std::array<RecordField<R>, 5> kFields{{
      FieldOf<&R::id>("id"),
      FieldOf<&R::name>("name"),
      FieldOf<&R::reward>("reward"),
      FieldOf<&R::trainer_img>("trainer_img"),
      FieldOf<&R::rule>("rule"),
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigGameModeRecord& record) {
  ReadFields(in, record);
}

void from_json(const engine::Json& json, ConfigGameModeRecord& record) {
  ReadRecordJson(json, record);
}
