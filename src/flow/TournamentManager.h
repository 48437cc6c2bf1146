#pragma once
// Game-wide owner of the tournament bracket, kept in the encrypted store under "TOURNAMENT_DATA":
// starts a bracket, answers who fights in the player's current match and what a win pays, settles
// rounds (the player's match by its result, every other match by a coin toss) and writes the
// bracket at the end of the frame after a change.
//
// A new bracket draws the seven bots from the player's unlocked warriors. A young save has fewer
// than seven besides the player's pick, so the rest of the bracket is drawn from the warriors the
// shop lists and still locked (a look at who can be bought), then from any other warrior of the
// table; only a table of fewer than eight warriors repeats bots.

#include <cstdint>
#include <optional>

#include "data/SingletonMono.h"
#include "data/TournamentData.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class Engine;
}

class TournamentManager : public SingletonMono<TournamentManager> {
 public:
  // Kora paid for a won match, by the round it was won in.
  static constexpr std::int32_t kRewards[TournamentData::kOver] = {100, 300, 500};

  TournamentManager() { SkipFrameCallbacks(); }

  // None until a tournament was started (or loaded).
  std::optional<TournamentData> tournamentData;

  // Start-up step: LoadTournamentData, then one frame.
  engine::Coroutine DoInitalize();
  // The stored bracket; an absent or too short one leaves tournamentData as it is.
  void LoadTournamentData();
  // Writes the bracket (nothing without one).
  void SaveGameData();
  void SetDirty() { _dirty = true; }
  bool dirty() const { return _dirty; }

  // A new bracket with `player_warrior` at position 0 and seven bots drawn as the header says;
  // replaces any bracket there was.
  void StartNewTournament(std::int32_t player_warrior);
  // Warrior at position 0, or 0 without a tournament.
  std::int32_t GetPlayerWarriorID() const;
  // The first of positions 1-7 still in the current round, or 0.
  std::int32_t GetEnemyWarriorID() const;
  // The player won the current match: settles the round, the match is no longer pending.
  void FinishRound();
  // The player lost or gave up: every remaining round is settled, the player losing the match
  // still to play; the bracket ends over (currentRound 3).
  void EndTournament();
  // Settle round 0, 1 or 2: the player's match by `isWin`, the others by coin toss; each winner
  // and then the bracket's round move up by one.
  void FinishFirstRound(bool isWin);
  void FinishSecondRound(bool isWin);
  void FinishFinalRound(bool isWin);
  // A match of the bracket has started and is not settled yet.
  void UpdateMatchStarted();
  // A match started and never settled (the battle was left some other way) counts as lost.
  void CheckMatchFinish();
  // What winning the current match pays: kRewards by round, 0 when the bracket is over or absent.
  std::int32_t GetReward() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Plays round `round` among the warriors that won every round before it.
  void FinishRoundOf(std::int32_t round, bool isWin);

  bool _dirty = false;
  engine::Engine* engine_ = nullptr;
};
