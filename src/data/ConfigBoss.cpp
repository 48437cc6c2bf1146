#include "data/ConfigBoss.h"

#include <array>

std::span<const KeyField<ConfigBossRecord>> ConfigBossRecord::KeyFields() {
  using R = ConfigBossRecord;
  static constexpr std::array<KeyField<R>, 7> kFields{{
      {"id", &KeyOf<R, &R::id>},
      {"reward", &KeyOf<R, &R::reward>},
      {"boss_id", &KeyOf<R, &R::boss_id>},
      {"map_id", &KeyOf<R, &R::map_id>},
      {"power_id", &KeyOf<R, &R::power_id>},
      {"hp", &KeyOf<R, &R::hp>},
      {"difficult", &KeyOf<R, &R::difficult>},
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigBossRecord& record) {
  ReadField(in, "id", record.id);
  ReadField(in, "reward", record.reward);
  ReadField(in, "boss_id", record.boss_id);
  ReadField(in, "map_id", record.map_id);
  ReadField(in, "power_id", record.power_id);
  ReadField(in, "hp", record.hp);
  ReadField(in, "difficult", record.difficult);
}

void from_json(const engine::Json& json, ConfigBossRecord& record) {
  ReadRecordJson(json, record);
}
