#include "flow/rewards/RewardTournament.h"

#include "flow/TournamentManager.h"
#include "flow/rewards/RewardRules.h"

namespace reward_tournament {

std::int32_t RoundReward() {
  const TournamentManager* tournament = TournamentManager::Existing();
  if (tournament == nullptr || !tournament->tournamentData) return 0;
  return reward_rules::TournamentReward(tournament->tournamentData->currentRound);
}

void Won() {}

void Lost() {}

}  // namespace reward_tournament
