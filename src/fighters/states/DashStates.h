#pragma once
// The dash: a short wind-up ("Dash"), a teleport next to the opponent with "Dash_End", a short
// recovery, then the queued follow-up (a dash attack, a combo step or a counter strike) or idle.
// Entered with a DashSatetParam. The dash costs no KI; the follow-up pays. Both twins share all of
// it.

#include "data/SharedTypes.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The dash of both fighters.
class DashStateBase : public SharedFighterState {
 public:
  // Seconds from the teleport time to the end of the state.
  static constexpr float kRecoveryTime = 0.08f;

  // Takes the direction and teleport time of the DashSatetParam, plays "Dash" and the teleport
  // sound. Without a DashSatetParam (a caller's fault, logged) it dashes at once in a random
  // direction.
  void EnterState(const StateParamPtr& runData) override;
  // In the first frame whose state time has passed the teleport time: moves the fighter to the
  // point the opponent's movement controller gives for the direction, faces the opponent, plays
  // "Dash_End". Then counts the frame's time.
  void ExcuseState() override;
  // Once the state time has passed the end time: the queued state with its parameter (the queue
  // empties), or idle when nothing is queued.
  void CheckNextState() override;

  float _runStateTime = 0;                     // seconds in the state
  float _dashMoveTime = 0;                     // state time of the teleport
  float _dashEndTime = 0;                      // state time of the end
  Direction _dashDirection = Direction::NONE;  // NONE: a random direction
  bool isDashed = false;                       // the teleport has happened

 protected:
  DashStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

 private:
  void Teleport();
};

class PlayerDashState : public FighterState<PlayerControl, DashStateBase> {
 public:
  explicit PlayerDashState(PlayerControl* parent);
  // The shared entry, and dashToAtk raised.
  void EnterState(const StateParamPtr& runData) override;

  bool dashToAtk = false;  // raised on every entry
};

class NPCDashState : public FighterState<NpcControl, DashStateBase> {
 public:
  explicit NPCDashState(NpcControl* parent);
};
