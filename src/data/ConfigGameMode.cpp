#include "data/ConfigGameMode.h"

#include <array>

std::span<const KeyField<ConfigGameModeRecord>> ConfigGameModeRecord::KeyFields() {
  using R = ConfigGameModeRecord;
  static constexpr std::array<KeyField<R>, 2> kFields{{
      {"id", &KeyOf<R, &R::id>},
      {"reward", &KeyOf<R, &R::reward>},
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigGameModeRecord& record) {
  ReadField(in, "id", record.id);
  ReadField(in, "name", record.name);
  ReadField(in, "reward", record.reward);
  ReadField(in, "trainer_img", record.trainer_img);
  ReadField(in, "rule", record.rule);
}

void from_json(const engine::Json& json, ConfigGameModeRecord& record) {
  ReadRecordJson(json, record);
}
