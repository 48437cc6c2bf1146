#pragma once
// The victory: the outcome is recorded for the screens after the fight, the fighter straightens
// up and strikes its victory pose, in the air after dropping to the ground. No transitions.
// Player variant (records a win) and bot variant (records a loss for the player; after a boss
// fight it also remembers the boss's remaining HP for the next attempt).

#include "engine/core/Math.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class WinStateBase : public SharedFighterState {
 public:
  void EnterState(const StateParamPtr& runData) override;
  // The drop while airborne; the pose on landing.
  void ExcuseState() override;

  float gravity = 500.0f;           // world units per second squared
  engine::Vector2 _velocity{0, 0};  // world units per second

 protected:
  WinStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

  // Writes the fight's result into the game manager (and what else the winner keeps).
  virtual void RecordOutcome() = 0;
};

class PlayerWinState : public FighterState<PlayerControl, WinStateBase> {
 public:
  explicit PlayerWinState(PlayerControl* parent);

 protected:
  void RecordOutcome() override;
};

class NPCWinState : public FighterState<NpcControl, WinStateBase> {
 public:
  explicit NPCWinState(NpcControl* parent);

 protected:
  void RecordOutcome() override;
};
