#pragma once
// The tournament's side of a fight's reward: what the current round pays and settling the round.

#include <cstdint>

namespace reward_tournament {

// What a win in the current round pays (0 without a tournament).
std::int32_t RoundReward();
// The player won the round's match and claimed it.
void Won();
// The player lost: the tournament is played out without them.
void Lost();

}  // namespace reward_tournament
