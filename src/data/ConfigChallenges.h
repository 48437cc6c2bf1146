#pragma once
// The challenge ladder ("DataTable/ConfigChallenges"). Challenge ids run 0..N-1 in order: the
// save record's challenge counter selects the row, and a challenge is open while it is below N.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/TBDataTable.h"

struct ConfigChallengesRecord {
  std::int32_t id = 0;         // challenge number; shown as "STAGE: {0}" with id + 1
  std::string name;            // nothing reads it
  std::int32_t player_id = 0;  // warrior the player must fight with
  std::int32_t enemy_id = 0;   // warrior of the bot
  std::int32_t map_id = 0;     // map of the fight
  std::int32_t difficult = 0;  // bot level 0..4
  std::int32_t reward = 0;     // Kora paid for a win; shown as "+{0}"

  // Every JSON field, in reading order.
  static std::span<const RecordField<ConfigChallengesRecord>> Fields();
};

void ReadRecord(engine::FieldReader& in, ConfigChallengesRecord& record);
void from_json(const engine::Json& json, ConfigChallengesRecord& record);

class ConfigChallenges : public TBDataTable<ConfigChallengesRecord> {
 public:
  static constexpr const char* kResource = "DataTable/ConfigChallenges";

  static std::unique_ptr<ConfigChallenges> FromResource(const engine::Json& json, const std::string& file) {
    return ReadTable<ConfigChallenges>(json, file);
  }
};
