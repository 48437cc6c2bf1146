/*
 * Forwards a fight's outcome to the running tournament. Each function looks up an existing manager
 * and never creates one, so without a tournament the reward is 0 and settling does nothing.
 */
#include "flow/rewards/RewardTournament.h"

#include "flow/TournamentManager.h"

namespace reward_tournament {

std::int32_t RoundReward() {
  const TournamentManager* tournament = TournamentManager::Existing();
  return tournament != nullptr ? tournament->GetReward() : 0;
}

void Won() {
  if (TournamentManager* tournament = TournamentManager::Existing()) tournament->FinishRound();
}

void Lost() {
  if (TournamentManager* tournament = TournamentManager::Existing()) tournament->EndTournament();
}

}  // namespace reward_tournament
