#pragma once
// The ki skills, the power-up and the transformation are not in the game yet. Their states refuse
// entry, and a fighter sent there without asking goes straight back to idle (the bot also drops
// its task), so no fighter can get stuck in an action that does nothing.

#include "fighters/states/FighterState.h"

class NotYetAvailableState : public SharedFighterState {
 public:
  bool CanEnterState() override { return false; }
  void CheckNextState() override { Leave(); }

 protected:
  NotYetAvailableState(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
  virtual void Leave() = 0;
};

// Player twin: back to idle.
class PlayerNotYetAvailableState : public NotYetAvailableState {
 protected:
  PlayerNotYetAvailableState(StateID id, BaseCharacter* fighter) : NotYetAvailableState(id, fighter) {}
  void Leave() override;
};

// Bot twin: the task ends (and the bot goes idle).
class NPCNotYetAvailableState : public NotYetAvailableState {
 protected:
  NPCNotYetAvailableState(StateID id, BaseCharacter* fighter) : NotYetAvailableState(id, fighter) {}
  void Leave() override;
};
