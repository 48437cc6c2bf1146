#pragma once
// The push move: a rush at the opponent with a decaying speed, an after-image trail and a short
// camera shake. It ends in the queued follow-up (usually a strong attack or the next combo step)
// when the rush's hit reaches the opponent, or in idle when its time runs out. Entered with a
// PushMoveSatetParam and a follow-up in the queue. Both twins share all of it.

#include "fighters/HitData.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The push move of both fighters.
class PushMoveStateBase : public SharedFighterState {
 public:
  // Takes the battle's push profile of the parameter's type, plays "Move_Push", starts the trail
  // in the form's ghost colour and shakes the camera. Without a PushMoveSatetParam (a caller's
  // fault, logged) the rush has no speed and no time and ends in idle next frame.
  void EnterState(const StateParamPtr& runData) override;
  // The rush's hit reached the opponent (landed, blocked or countered); any parameter.
  void RefreshState(const StateParamPtr& reloadData) override;
  // Until the opponent is reached or the time is up: rushes along the attack direction (stopping
  // at the opponent's body), the speed decaying by friction, facing the opponent. Then counts the
  // frame's time.
  void ExcuseState() override;
  // Reached: the queued state (idle when nothing is queued). Time up: TimedOut.
  void CheckNextState() override;
  // Stops the trail.
  void ExitState() override;

  float _runStateTime = 0;  // seconds in the state
  float _pushSpeed = 0;     // world units per second
  bool _isHitOP = false;    // the rush reached the opponent
  PushData pushData;        // a copy of the battle's profile

 protected:
  PushMoveStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
  // The rush ran out of time without reaching the opponent: idle.
  virtual void TimedOut();

 private:
  void TraceEnd(const char* result) const;
};

class PlayerPushMoveState : public FighterState<PlayerControl, PushMoveStateBase> {
 public:
  explicit PlayerPushMoveState(PlayerControl* parent);
};

class NPCPushMoveState : public FighterState<NpcControl, PushMoveStateBase> {
 public:
  explicit NPCPushMoveState(NpcControl* parent);

 protected:
  // The bot drops the task that asked for the rush before it goes idle, so it chooses anew
  // instead of starting the same rush again from idle.
  void TimedOut() override;
};
