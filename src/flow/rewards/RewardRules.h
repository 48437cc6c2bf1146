#pragma once
// What a won fight pays by mode, and the rule that offers the rating prompt on some wins.

#include <cstdint>

#include "data/SharedTypes.h"
#include "data/ViewIndex.h"

namespace reward_rules {

// Kora for a versus win, at every difficulty.
inline constexpr std::int32_t kVersusReward = 200;
// Wins counted by the rating rule; the counter stops here.
inline constexpr std::int32_t kRatingWins = 12;
// The prompt comes up on every third counted win, starting with the first.
inline constexpr std::int32_t kRatingEvery = 3;

// A win in `mode`. The tournament pays what its current round pays, a challenge its record's
// `reward`; the boss and training pay nothing.
std::int32_t WinReward(GameMode mode, std::int32_t tournamentReward, std::int32_t challengeReward);

// Counts one win into `ratingCounter` (up to kRatingWins); true when this win asks for the prompt.
bool CountWinForRating(std::int32_t& ratingCounter);

// The menu screen a fight in `mode` returns to, won or lost.
ViewIndex ReturnView(GameMode mode);

}  // namespace reward_rules
