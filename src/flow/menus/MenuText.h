#pragma once
// The texts the menu screens build from numbers and settings.

#include <cstdint>
#include <string>

#include "data/SharedTypes.h"

namespace menu_text {

// A Kora balance with thousands separators and at least two digits: 7 → "07", 12345 → "12,345".
std::string Power(std::int64_t value);
// "x{0}", or "x???" for a negative (undisclosed) reward.
std::string Reward(std::int32_t reward);
// "DIFFICULT: EASY" / "DIFFICULT: NORMAL" / "DIFFICULT: HARD".
std::string Difficulty(GAME_DIFFICULT diff);
// The reward of a versus fight at a difficulty: "x100", "x200", "x300".
std::string VersusReward(GAME_DIFFICULT diff);
// EASY → NORMAL → HARD → EASY.
GAME_DIFFICULT NextDifficulty(GAME_DIFFICULT diff);

}  // namespace menu_text
