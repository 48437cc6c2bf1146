/*
 * Runs an eight-warrior knockout in which the player sits at position 0. Each warrior carries the
 * number of rounds it has won, and the bracket carries the round now being played; matching the
 * two tells who is still in. StartNewTournament fills the positions, and FinishRound or
 * EndTournament then settles rounds through FinishRoundOf. Changes only set a dirty flag, and the
 * end-of-frame handler from Awake writes the bracket, so several changes in one frame cost one
 * save.
 */
#include "flow/TournamentManager.h"

#include <algorithm>
#include <vector>

#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/prefs/SecurePrefs.h"

namespace {

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A uniform pick from `pool`, removed from it.
std::int32_t DrawFrom(std::vector<std::int32_t>& pool) {
  // The pool must not be empty. The upper bound is exclusive, so a pool of 5 gives an index from 0
  // to 4.
  const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
  const std::int32_t id = pool[static_cast<std::size_t>(index)];
  pool.erase(pool.begin() + index);
  return id;
}

// Draw pools for a new bracket against `player_warrior`, in the order they are used: the unlocked
// warriors (stored order), the locked ones the shop lists, the rest of the table.
std::vector<std::vector<std::int32_t>> CandidatePools(std::int32_t player_warrior) {
  std::vector<std::vector<std::int32_t>> pools(3);
  for (std::int32_t id : DataManager::I()->saveData.unlockCharacter()) {
    if (id != player_warrior && !Contains(pools[0], id)) pools[0].push_back(id);
  }
  if (const ConfigWarrior* table = ConfigDataManager::configWarrior) {
    for (const ConfigWarriorRecord& warrior : table->records) {
      // Anyone already in the first pool is unlocked and is skipped, so the three pools never
      // share a warrior.
      if (warrior.id == player_warrior || Contains(pools[0], warrior.id)) continue;
      std::vector<std::int32_t>& pool = warrior.show_on_shop ? pools[1] : pools[2];
      if (!Contains(pool, warrior.id)) pool.push_back(warrior.id);
    }
  }
  return pools;
}

}  // namespace

void TournamentManager::Awake() {
  engine_ = engine::Engine::Current();
  if (engine_ == nullptr) return;
  engine_->onEndOfFrame.Subscribe(
      [this] {
        if (!_dirty) return;
        _dirty = false;
        SaveGameData();
      },
      this);
}

void TournamentManager::OnDestroy() {
  // The end-of-frame handler captures this object, so it must be removed before the object goes
  // away.
  if (engine_ != nullptr) engine_->onEndOfFrame.UnsubscribeOwner(this);
}

engine::Coroutine TournamentManager::DoInitalize() {
  LoadTournamentData();
  co_await engine::NextFrame();
}

void TournamentManager::LoadTournamentData() {
  // This text serves only the length check; DataManager does the actual read, and a failed one
  // keeps the bracket in memory.
  const std::string text = engine::SecurePrefs::GetString(DataManager::kTournamentKey, "");
  if (text.size() < DataManager::kMinRecordLength) return;
  if (std::optional<TournamentData> stored = DataManager::I()->LoadTournamentData()) tournamentData = stored;
}

void TournamentManager::SaveGameData() {
  if (tournamentData) DataManager::I()->SaveTournamentData(*tournamentData);
}

void TournamentManager::StartNewTournament(std::int32_t player_warrior) {
  std::vector<std::vector<std::int32_t>> pools = CandidatePools(player_warrior);
  // Copied before any draw, because DrawFrom empties the pools and the repeat case still needs the
  // full list.
  std::vector<std::int32_t> everyone;
  for (const std::vector<std::int32_t>& pool : pools)
    everyone.insert(everyone.end(), pool.begin(), pool.end());

  TournamentData data;
  data.warriorList[0] = {player_warrior, 0};
  for (std::size_t position = 1; position < TournamentData::kWarriors; ++position) {
    // The first pool with anyone left wins, so a later pool is touched only once the earlier ones
    // are used up. With 2, 3 and 10 candidates, the seven bots are 2 from the first, 3 from the
    // second and 2 from the third.
    auto pool = std::find_if(pools.begin(), pools.end(), [](const auto& p) { return !p.empty(); });
    std::int32_t id = player_warrior;  // a table with nobody else: the player meets a mirror
    if (pool != pools.end()) {
      id = DrawFrom(*pool);
    } else if (!everyone.empty()) {
      // Fewer than eight warriors in the whole table: bots repeat.
      id = everyone[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(everyone.size())))];
    }
    data.warriorList[position] = {id, 0};
  }
  tournamentData = data;
  SetDirty();
}

std::int32_t TournamentManager::GetPlayerWarriorID() const {
  return tournamentData ? tournamentData->warriorList[0].warriorID : 0;
}

std::int32_t TournamentManager::GetEnemyWarriorID() const {
  if (!tournamentData) return 0;
  // The lowest position still in the round is also the one FinishRoundOf pairs with the player, as
  // long as the player is still in. If 0, 3, 4 and 7 won round 0, both give 3 as the opponent in
  // round 1.
  for (std::size_t i = 1; i < TournamentData::kWarriors; ++i) {
    const TournamentWarriorData& warrior = tournamentData->warriorList[i];
    if (warrior.currentRound == tournamentData->currentRound) return warrior.warriorID;
  }
  return 0;
}

void TournamentManager::FinishRoundOf(std::int32_t round, bool isWin) {
  if (!tournamentData) return;
  // Positions still in the bracket, in ascending order; neighbours in this list meet. Round 0
  // pairs 0-1, 2-3, 4-5 and 6-7. If 0, 3, 4 and 7 win, round 1 pairs 0-3 and 4-7. Each round
  // halves the list, so rounds must be settled in order.
  std::vector<std::size_t> still;
  for (std::size_t i = 0; i < TournamentData::kWarriors; ++i) {
    if (tournamentData->warriorList[i].currentRound >= round) still.push_back(i);
  }
  for (std::size_t pair = 0; pair + 1 < still.size(); pair += 2) {
    const std::size_t first = still[pair];
    const std::size_t second = still[pair + 1];
    std::size_t winner = 0;
    // Position 0 can only be first in a pair. Once the player has lost, it no longer appears in
    // the list and the remaining matches are all coin tosses.
    if (first == 0) {
      winner = isWin ? first : second;
    } else {
      winner = engine::Random::Range(0, 2) == 0 ? first : second;
    }
    tournamentData->warriorList[winner].currentRound += 1;
  }
  // This does not mark the bracket dirty; FinishRound and EndTournament do that after settling.
  tournamentData->currentRound += 1;
}

void TournamentManager::FinishFirstRound(bool isWin) {
  FinishRoundOf(0, isWin);
}
void TournamentManager::FinishSecondRound(bool isWin) {
  FinishRoundOf(1, isWin);
}
void TournamentManager::FinishFinalRound(bool isWin) {
  FinishRoundOf(2, isWin);
}

void TournamentManager::FinishRound() {
  if (!tournamentData) return;
  switch (tournamentData->currentRound) {
    case 0:
      FinishFirstRound(true);
      break;
    case 1:
      FinishSecondRound(true);
      break;
    case 2:
      FinishFinalRound(true);
      break;
    default:
      break;
  }
  tournamentData->startedAMatch = false;
  SetDirty();
}

void TournamentManager::EndTournament() {
  if (!tournamentData) return;
  // These are separate ifs on purpose: each call raises currentRound, so the next test then holds.
  // A loss in round 0 runs through all three and ends at 3, while a loss in the final runs only
  // the last.
  if (tournamentData->currentRound == 0) FinishFirstRound(false);
  if (tournamentData->currentRound == 1) FinishSecondRound(false);
  if (tournamentData->currentRound == 2) FinishFinalRound(false);
  tournamentData->startedAMatch = false;
  SetDirty();
}

void TournamentManager::UpdateMatchStarted() {
  if (!tournamentData) return;
  tournamentData->startedAMatch = true;
  SetDirty();
}

void TournamentManager::CheckMatchFinish() {
  // FinishRound and EndTournament both clear startedAMatch, so a settled match is not counted as
  // lost here.
  if (tournamentData && tournamentData->startedAMatch) EndTournament();
}

std::int32_t TournamentManager::GetReward() const {
  if (!tournamentData) return 0;
  const std::int32_t round = tournamentData->currentRound;
  // Read this before FinishRound, which moves the round on: a first-round win pays 100, but asking
  // afterwards gives 300.
  return round >= 0 && round < TournamentData::kOver ? kRewards[round] : 0;
}
