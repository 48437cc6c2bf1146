#pragma once
// Game-wide owner of the tournament bracket, kept in the encrypted store under "TOURNAMENT_DATA".
// For now it loads the stored bracket at start-up, writes it back on the frame after a change and
// answers who fights in the player's current match; starting and settling rounds come with the
// tournament screen.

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

  // Warrior at position 0, or 0 without a tournament.
  std::int32_t GetPlayerWarriorID() const;
  // The first of positions 1-7 still in the current round, or 0.
  std::int32_t GetEnemyWarriorID() const;
  // A match of the bracket has started and is not settled yet.
  void UpdateMatchStarted();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _dirty = false;
  engine::Engine* engine_ = nullptr;
};
