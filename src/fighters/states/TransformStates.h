#pragma once
// Transforming into the warrior's next form. The KI is spent and the new form applied at once, the
// rest of the battle freezes around the fighter with the camera close on it, "Transform_Prepare"
// gives way to "Transform" at the new form's tranformWaitTime, and the state ends at its
// tranformEndTime. Every way out releases the freeze and the camera.

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class TransformStateBase : public SharedFighterState {
 public:
  // In this order: KI spent, the new form, the burst, "Transform_Prepare" and TRANSFORM, the
  // freeze and the close-up.
  void EnterState(const StateParamPtr& runData) override;
  void ExcuseState() override;
  // The freeze and the close-up end.
  void ExitState() override;

  bool isActiveCharge = false;  // "Transform" has started
  float _runStateTime = 0;

 protected:
  TransformStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
  bool HasEnoughKi() const;
  bool IsOver() const;
};

class PlayerTransformState : public FighterState<PlayerControl, TransformStateBase> {
 public:
  explicit PlayerTransformState(PlayerControl* parent);
  // The button only shows while a transformation is available; the KI decides.
  bool CanEnterState() override;
  // Charging while the button is held, else idle.
  void CheckNextState() override;
};

class NPCTransformState : public FighterState<NpcControl, TransformStateBase> {
 public:
  explicit NPCTransformState(NpcControl* parent);
  bool CanEnterState() override;
  void CheckNextState() override;
};
