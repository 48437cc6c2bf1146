#include "data/ConfigWarriorPower.h"

#include <array>

std::span<const KeyField<ConfigWarriorPowerRecord>> ConfigWarriorPowerRecord::KeyFields() {
  using R = ConfigWarriorPowerRecord;
  static constexpr std::array<KeyField<R>, 3> kFields{{
      {"id", &KeyOf<R, &R::id>},
      {"max_hp", &KeyOf<R, &R::max_hp>},
      {"def", &KeyOf<R, &R::def>},
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigWarriorPowerRecord& record) {
  ReadField(in, "id", record.id);
  ReadField(in, "max_hp", record.max_hp);
  ReadField(in, "def", record.def);
  ReadField(in, "max_ki", record.max_ki);
  ReadField(in, "speed_x", record.speed_x);
  ReadField(in, "speed_y", record.speed_y);
  ReadField(in, "damage", record.damage);
}

void from_json(const engine::Json& json, ConfigWarriorPowerRecord& record) {
  ReadRecordJson(json, record);
}
