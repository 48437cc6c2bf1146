/*
 * Lists the JSON keys of a warrior row for the shared read helpers and adds a direct search of the
 * loaded rows by id.
 */
#include "data/ConfigWarrior.h"

#include <array>

std::span<const RecordField<ConfigWarriorRecord>> ConfigWarriorRecord::Fields() {
  using R = ConfigWarriorRecord;
  static constexpr std::array<RecordField<R>, 6> kFields{{
      FieldOf<&R::id>("id"),
      FieldOf<&R::name>("name"),
      FieldOf<&R::avatar>("avatar"),
      FieldOf<&R::config_asset>("config_asset"),
      FieldOf<&R::unlock_power>("unlock_power"),
      FieldOf<&R::show_on_shop>("show_on_shop"),
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigWarriorRecord& record) {
  ReadFields(in, record);
}

void from_json(const engine::Json& json, ConfigWarriorRecord& record) {
  ReadRecordJson(json, record);
}

const ConfigWarriorRecord* ConfigWarrior::GetWarriorById(std::int32_t id) const {
  // Iterates by reference because the address of the match is returned: it points into the table
  // and lasts only as long as its records do.
  for (const ConfigWarriorRecord& warrior : records) {
    if (warrior.id == id) return &warrior;
  }
  return nullptr;
}
