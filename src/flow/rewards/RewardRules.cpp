/*
 * Holds the fight-result rules as plain functions of their arguments, with no access to the save
 * or the screens. The caller passes in both possible rewards and owns the rating counter.
 */
#include "flow/rewards/RewardRules.h"

namespace reward_rules {

std::int32_t WinReward(GameMode mode, std::int32_t tournamentReward, std::int32_t challengeReward) {
  switch (mode) {
    case GameMode::TOURNAMENT:
      return tournamentReward;
    case GameMode::VERSUS:
      return kVersusReward;
    case GameMode::CHALLENGES:
      return challengeReward;
    case GameMode::TRANING:
    case GameMode::BOSS:
      return 0;
  }
  // Reached only by a value outside the listed modes.
  return 0;
}

bool CountWinForRating(std::int32_t& ratingCounter) {
  if (ratingCounter >= kRatingWins) return false;
  // Tested before the increment: counter values 0, 3, 6 and 9 ask, which are wins 1, 4, 7 and 10.
  // From 12 on nothing is counted or asked.
  const bool ask = ratingCounter % kRatingEvery == 0;
  ++ratingCounter;
  return ask;
}

ViewIndex ReturnView(GameMode mode) {
  switch (mode) {
    case GameMode::TOURNAMENT:
      return ViewIndex::TournamentView;
    case GameMode::VERSUS:
      return ViewIndex::VersusView;
    case GameMode::CHALLENGES:
      return ViewIndex::ChallengesView;
    case GameMode::BOSS:
      return ViewIndex::BossView;
    case GameMode::TRANING:
      return ViewIndex::MenuView;
  }
  return ViewIndex::MenuView;
}

}  // namespace reward_rules
