#include "data/ConfigBattleMap.h"

#include <array>

std::span<const KeyField<ConfigBattleMapRecord>> ConfigBattleMapRecord::KeyFields() {
  using R = ConfigBattleMapRecord;
  static constexpr std::array<KeyField<R>, 1> kFields{{
      {"id", &KeyOf<R, &R::id>},
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigBattleMapRecord& record) {
  ReadField(in, "id", record.id);
  ReadField(in, "name", record.name);
  ReadField(in, "image", record.image);
  ReadField(in, "prefab", record.prefab);
}

void from_json(const engine::Json& json, ConfigBattleMapRecord& record) {
  ReadRecordJson(json, record);
}
