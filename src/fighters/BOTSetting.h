#pragma once
// The bot's tuning for one AI level. Distances are world units between the two fighters'
// positions; rates are chances in percent (0 never, 100 always); delays in seconds.

#include <cstdint>

struct BOTSetting {
  float melee_range = 0;        // closer than this counts as melee range
  float defend_move_range = 0;  // while charging, react to melee moves only closer than this
  float strong_atk_range = 0;   // closer than this a strong-attack task starts its run-in
  std::int32_t defend_rate = 0;
  std::int32_t counter_atk_rate = 0;
  std::int32_t counter_strong_atk_rate = 0;
  std::int32_t counter_counter_rate = 0;
  std::int32_t break_block_rate = 0;
  std::int32_t block_counter_rate = 0;
  std::int32_t melee_rate = 0;
  std::int32_t atk_combo_rate = 0;
  std::int32_t atk_strong_rate = 0;
  std::int32_t counter_tate = 0;
  std::int32_t stop_atk_rate = 0;
  std::int32_t dash_atk_combo_rate = 0;
  std::int32_t dash_atk_strong_rate = 0;
  std::int32_t dash_atk_counter_rate = 0;
  std::int32_t normal_skill_rate = 0;
  std::int32_t normal_skill_stop_rate = 0;
  std::int32_t ultimate_skill_rate = 0;
  std::int32_t special_skill_rate = 0;
  std::int32_t end_combo_with_ultimate_rate = 0;
  std::int32_t end_combo_with_special_rate = 0;
  std::int32_t counter_ultimate_skill_rate = 0;
  std::int32_t counter_special_skill_rate = 0;
  std::int32_t charge_rate = 0;
  std::int32_t transorm_rate = 0;
  std::int32_t powerup_rate = 0;
  float action_delay = 0;  // seconds of rest before a melee action
};
