/*
 * Turns balances, rewards and difficulties into label text, without keeping state.
 */
#include "flow/menus/MenuText.h"

#include <fmt/format.h>

namespace menu_text {

std::string Power(std::int64_t value) {
  const bool negative = value < 0;
  // The sign is taken off before grouping; otherwise -123456 would get a comma right after its
  // minus.
  std::string digits = fmt::format("{:02}", negative ? -value : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: in 12345, index 2 has three left,
    // giving 12,345.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string Reward(std::int32_t reward) {
  return reward < 0 ? std::string("x???") : fmt::format("x{}", reward);
}

std::string Difficulty(GAME_DIFFICULT diff) {
  switch (diff) {
    case GAME_DIFFICULT::NORMAL:
      return "DIFFICULT: NORMAL";
    case GAME_DIFFICULT::HARD:
      return "DIFFICULT: HARD";
    case GAME_DIFFICULT::EASY:
      // EASY shares the final return with values outside the enum.
      break;
  }
  return "DIFFICULT: EASY";
}

std::string VersusReward(GAME_DIFFICULT diff) {
  switch (diff) {
    case GAME_DIFFICULT::NORMAL:
      return "x200";
    case GAME_DIFFICULT::HARD:
      return "x300";
    case GAME_DIFFICULT::EASY:
      break;
  }
  return "x100";
}

GAME_DIFFICULT NextDifficulty(GAME_DIFFICULT diff) {
  switch (diff) {
    case GAME_DIFFICULT::EASY:
      return GAME_DIFFICULT::NORMAL;
    case GAME_DIFFICULT::NORMAL:
      return GAME_DIFFICULT::HARD;
    case GAME_DIFFICULT::HARD:
      break;
  }
  return GAME_DIFFICULT::EASY;
}

}  // namespace menu_text
