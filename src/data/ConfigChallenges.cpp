#include "data/ConfigChallenges.h"

#include <array>

std::span<const KeyField<ConfigChallengesRecord>> ConfigChallengesRecord::KeyFields() {
  using R = ConfigChallengesRecord;
  static constexpr std::array<KeyField<R>, 6> kFields{{
      {"id", &KeyOf<R, &R::id>},
      {"player_id", &KeyOf<R, &R::player_id>},
      {"enemy_id", &KeyOf<R, &R::enemy_id>},
      {"map_id", &KeyOf<R, &R::map_id>},
      {"difficult", &KeyOf<R, &R::difficult>},
      {"reward", &KeyOf<R, &R::reward>},
  }};
  return kFields;
}

void ReadRecord(engine::FieldReader& in, ConfigChallengesRecord& record) {
  ReadField(in, "id", record.id);
  ReadField(in, "name", record.name);
  ReadField(in, "player_id", record.player_id);
  ReadField(in, "enemy_id", record.enemy_id);
  ReadField(in, "map_id", record.map_id);
  ReadField(in, "difficult", record.difficult);
  ReadField(in, "reward", record.reward);
}

void from_json(const engine::Json& json, ConfigChallengesRecord& record) {
  ReadRecordJson(json, record);
}
