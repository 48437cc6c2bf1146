#pragma once
// The warrior table ("DataTable/ConfigWarrior"): every playable or bot warrior. A transformed
// form is a warrior of its own, reached through its fighter info's transform id.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/TBDataTable.h"

struct ConfigWarriorRecord {
  std::int32_t id = 0;            // kept as player_id / npc_id, in the unlocked list and in modes' data
  std::string name;               // display name; nothing reads it
  std::string avatar;             // portrait sprite name in the avatar sprite sheet
  std::string config_asset;       // fighter info, loaded as "CharacterInfo/" + config_asset
  std::int32_t unlock_power = 0;  // shop price in Kora; 0 = unlocked from the first start
  bool show_on_shop = false;      // listed in the shop

  const std::string& GetAvatar() const { return avatar; }
  const std::string& GetFullAvatar() const { return avatar; }

  // Every JSON field, in reading order.
  static std::span<const RecordField<ConfigWarriorRecord>> Fields();
};

void ReadRecord(engine::FieldReader& in, ConfigWarriorRecord& record);
// Strict read of one record (unknown fields are errors); for code that holds a lone record.
void from_json(const engine::Json& json, ConfigWarriorRecord& record);

class ConfigWarrior : public TBDataTable<ConfigWarriorRecord> {
 public:
  static constexpr const char* kResource = "DataTable/ConfigWarrior";

  // The first warrior whose id equals `id`, by a direct scan; null when none. Same answer as
  // GetRecord(id) on this table.
  const ConfigWarriorRecord* GetWarriorById(std::int32_t id) const;

  static std::unique_ptr<ConfigWarrior> FromResource(const engine::Json& json, const std::string& file) {
    return ReadTable<ConfigWarrior>(json, file);
  }
};
