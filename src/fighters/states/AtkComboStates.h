#pragma once
// One step of the four-step combo; one class serves the four combo ids (one object per step).
// A step plays its animation and lunges along the attack direction until its push time runs out
// or a hit of it lands or is blocked; the attack boxes and the hit resolution report the outcome
// through RefreshState. Between changeTime (exclusive) and endTime the next action may be chosen:
// the player by its buttons, the bot by its brain (once per step).

#include "engine/core/Math.h"
#include "fighters/ActionRecords.h"
#include "fighters/HitData.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The combo step of both fighters.
class AtkComboStateBase : public SharedFighterState {
 public:
  // The step's element of the form's atkData and its lunge profile (the battle's push data).
  void LoadConfigData() override;
  // Starts the step (the parameter is ignored): animation, facing, sound, the lunge along the
  // attack direction.
  void EnterState(const StateParamPtr& runData) override;
  // `reloadData`: an AtkStateParam from the hit resolution; the latest report wins. Anything
  // else is ignored.
  void RefreshState(const StateParamPtr& reloadData) override;
  // The lunge (until pushTime, stopped at once by a hit or a block), then the frame's time.
  void ExcuseState() override;
  // A step that landed returns the form's kiHitRecover (unless KI is full); a blocked one does not.
  void ExitState() override;

  float _runStateTime = 0;              // seconds since the step started
  AtkStateData stateData;               // the step's record
  PushData movePushData;                // the step's lunge
  float _atkSpeed = 0;                  // current lunge speed, world units per second
  bool _isHitOP = false;                // a hit of this step landed
  bool _isHitBlock = false;             // a hit of this step was blocked
  engine::Vector2 _atkDirection{0, 0};  // lunge direction, fixed on entry

 protected:
  AtkComboStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

  // The step's atkData element (0..3), animation state and following step (NULL_STATE after the
  // last); ids other than steps 0 to 2 map like step 3.
  int GetDataIndex() const;
  int GetAnimationIndex() const;
  StateID GetNextAttackState() const;

  bool IsOver() const { return _runStateTime > stateData.endTime; }
  // The window opens strictly after changeTime.
  bool IsWindowOpen() const { return _runStateTime > stateData.changeTime; }
};

class PlayerAtkComboState : public FighterState<PlayerControl, AtkComboStateBase> {
 public:
  PlayerAtkComboState(StateID id, PlayerControl* parent);
  // After endTime: idle (stick centred) or move. Inside the window the first button found
  // decides: attack (the next step, through a dash or push move when the step's record asks for
  // one; nothing in step 3 or after a needed hit missed), block, charge (power-up when KI is full
  // and allowed), ki blast, teleport (a dash attack in a random direction). Presses before the
  // window are lost.
  void CheckNextState() override;

 private:
  void ContinueCombo();
};

class NPCAtkComboState : public FighterState<NpcControl, AtkComboStateBase> {
 public:
  NPCAtkComboState(StateID id, NpcControl* parent);
  // Resets the consultation guard, then the shared entry.
  void EnterState(const StateParamPtr& runData) override;
  // After endTime: idle. In the first frame of the window the brain is asked once; it changes
  // state itself.
  void CheckNextState() override;

  bool isAiThinking = false;  // the brain was already asked in this step
};
