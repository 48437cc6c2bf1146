/*
 * Binds the power-level statistics, integers and floats alike, to their JSON keys and lets the
 * shared helpers do the reading.
 */
#include "data/ConfigWarriorPower.h"

#include <array>

std::span<const RecordField<ConfigWarriorPowerRecord>> ConfigWarriorPowerRecord::Fields() {
  using R = ConfigWarriorPowerRecord;
  // The member pointer gives each entry its type, so changing a member's type needs no edit here.
  static constexpr std::array<RecordField<R>, 7> kFields{{
      FieldOf<&R::id>("id"),
      FieldOf<&R::max_hp>("max_hp"),
      FieldOf<&R::def>("def"),
      FieldOf<&R::max_ki>("max_ki"),
      FieldOf<&R::speed_x>("speed_x"),
      FieldOf<&R::speed_y>("speed_y"),
      FieldOf<&R::damage>("damage"),
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigWarriorPowerRecord& record) {
  ReadFields(in, record);
}

void from_json(const engine::Json& json, ConfigWarriorPowerRecord& record) {
  ReadRecordJson(json, record);
}
