#pragma once
// The counter stance: a short forward lunge with an after-image trail during which the counter
// window is open (the fighter's canCounterAtk). The hit resolution turns a counterable hit that
// arrives in the window into the form's COUNTER hit on the attacker and reports it through
// RefreshState; the stance then goes on to the counter strike, through a teleport first when the
// form's record asks for one. Without a counter the stance ends after counterEndTime.

#include "engine/core/Math.h"
#include "fighters/ActionRecords.h"
#include "fighters/HitData.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The counter stance of both fighters.
class CounterStateBase : public SharedFighterState {
 public:
  // The form's counterStateData and the battle's COUNTER_MOVE push profile for the lunge.
  void LoadConfigData() override;
  // Opens the counter window, plays "Counter_Prepare", starts the trail and the counter sound and
  // the lunge along the attack direction (the parameter is ignored).
  void EnterState(const StateParamPtr& runData) override;
  // A hit was countered: on to COUNTER_ACTIVE_STATE, through a dash to the record's side of the
  // attacker (the strike queued behind it) when the record's needDash is set.
  void RefreshState(const StateParamPtr& reloadData) override;
  // The lunge until pushTime (the trail stops after it), the window closes after canCounterTime,
  // then the frame's time.
  void ExcuseState() override;
  // Closes the window and stops the trail.
  void ExitState() override;

  float _runStateTime = 0;                  // seconds in the stance
  float _counterSpeed = 0;                  // current lunge speed, world units per second
  engine::Vector2 _counterDirection{0, 0};  // lunge direction
  CounterStateData stateData;               // the form's record
  PushData movePushData;                    // the lunge

 protected:
  CounterStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

  bool IsOver() const { return _runStateTime > stateData.counterEndTime; }
};

class PlayerCounterState : public FighterState<PlayerControl, CounterStateBase> {
 public:
  explicit PlayerCounterState(PlayerControl* parent);
  // After counterEndTime without a counter: block while the block button is held, else idle.
  void CheckNextState() override;
};

class NPCCounterState : public FighterState<NpcControl, CounterStateBase> {
 public:
  explicit NPCCounterState(NpcControl* parent);
  // After counterEndTime without a counter the bot ends its task.
  void CheckNextState() override;
};
