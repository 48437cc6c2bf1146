/*
 * Looks up push profiles and bot settings, and fills both lists from content data. The reader
 * registered at the bottom goes through the two lists, and ReadList picks the matching ReadRecord
 * overload by the type of the entry. Both lookups return references, either into a list or to a
 * static default record, so a caller gets something to read even for an unknown type or level. A
 * reference into a list holds only while that list is left unchanged.
 */
#include "battle/IngameGlobalSetting.h"

#include "data/ContentRead.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"

const PushData& IngameGlobalSetting::GetMoveData(PushType _type) const {
  static const PushData none{};
  for (const PushData& p : pushData) {
    if (p.pushType == _type) return p;
  }
  // Unlike a bad bot level, an unmatched type falls back without a log entry, so a missing profile
  // shows only in how the push feels.
  return pushData.empty() ? none : pushData.front();
}

const BOTSetting& IngameGlobalSetting::GetBotSettingData(int index) const {
  static const BOTSetting none{};
  // Must come before the clamp: with no entries, size() - 1 would give index -1.
  if (botSettingData.empty()) return none;
  if (index < 0 || index >= static_cast<int>(botSettingData.size())) {
    engine::Log::Error("IngameGlobalSetting: no bot setting for level {} (have {})", index,
                       botSettingData.size());
    // With five entries, 7 becomes 4 and -2 becomes 0.
    index = index < 0 ? 0 : static_cast<int>(botSettingData.size()) - 1;
  }
  return botSettingData[static_cast<std::size_t>(index)];
}

// Found by the list readers through argument-dependent lookup, so they live beside the records.
void ReadRecord(engine::FieldReader& in, PushData& p) {
  // The quoted names are keys in the content data, so changing one means changing the data too.
  content_read::ReadEnum(in, "pushType", p.pushType);
  in.Require("speed", p.speed);
  in.Require("friction", p.friction);
  in.Require("pushTime", p.pushTime);
}

// The keys match the field names letter for letter, odd spellings included.
void ReadRecord(engine::FieldReader& in, BOTSetting& b) {
  in.Require("melee_range", b.melee_range);
  in.Require("defend_move_range", b.defend_move_range);
  in.Require("strong_atk_range", b.strong_atk_range);
  in.Require("defend_rate", b.defend_rate);
  in.Require("counter_atk_rate", b.counter_atk_rate);
  in.Require("counter_strong_atk_rate", b.counter_strong_atk_rate);
  in.Require("counter_counter_rate", b.counter_counter_rate);
  in.Require("break_block_rate", b.break_block_rate);
  in.Require("block_counter_rate", b.block_counter_rate);
  in.Require("melee_rate", b.melee_rate);
  in.Require("atk_combo_rate", b.atk_combo_rate);
  in.Require("atk_strong_rate", b.atk_strong_rate);
  in.Require("counter_tate", b.counter_tate);
  in.Require("stop_atk_rate", b.stop_atk_rate);
  in.Require("dash_atk_combo_rate", b.dash_atk_combo_rate);
  in.Require("dash_atk_strong_rate", b.dash_atk_strong_rate);
  in.Require("dash_atk_counter_rate", b.dash_atk_counter_rate);
  in.Require("normal_skill_rate", b.normal_skill_rate);
  in.Require("normal_skill_stop_rate", b.normal_skill_stop_rate);
  in.Require("ultimate_skill_rate", b.ultimate_skill_rate);
  in.Require("special_skill_rate", b.special_skill_rate);
  in.Require("end_combo_with_ultimate_rate", b.end_combo_with_ultimate_rate);
  in.Require("end_combo_with_special_rate", b.end_combo_with_special_rate);
  in.Require("counter_ultimate_skill_rate", b.counter_ultimate_skill_rate);
  in.Require("counter_special_skill_rate", b.counter_special_skill_rate);
  in.Require("charge_rate", b.charge_rate);
  in.Require("transorm_rate", b.transorm_rate);
  in.Require("powerup_rate", b.powerup_rate);
  in.Require("action_delay", b.action_delay);
}

void RegisterIngameGlobalSetting() {
  engine::ComponentRegistry::I().Register<IngameGlobalSetting>(
      "IngameGlobalSetting", [](IngameGlobalSetting& s, engine::FieldReader& f) {
        content_read::ReadList(f, "pushData", s.pushData);
        content_read::ReadList(f, "botSettingData", s.botSettingData);
      });
}
