#include "data/ConfigWarrior.h"

#include <array>

std::span<const KeyField<ConfigWarriorRecord>> ConfigWarriorRecord::KeyFields() {
  using R = ConfigWarriorRecord;
  static constexpr std::array<KeyField<R>, 2> kFields{{
      {"id", &KeyOf<R, &R::id>},
      {"unlock_power", &KeyOf<R, &R::unlock_power>},
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigWarriorRecord& record) {
  ReadField(in, "id", record.id);
  ReadField(in, "name", record.name);
  ReadField(in, "avatar", record.avatar);
  ReadField(in, "config_asset", record.config_asset);
  ReadField(in, "unlock_power", record.unlock_power);
  ReadField(in, "show_on_shop", record.show_on_shop);
}

void from_json(const engine::Json& json, ConfigWarriorRecord& record) {
  ReadRecordJson(json, record);
}

const ConfigWarriorRecord* ConfigWarrior::GetWarriorById(std::int32_t id) const {
  for (const ConfigWarriorRecord& warrior : records) {
    if (warrior.id == id) return &warrior;
  }
  return nullptr;
}
