#pragma once
// Powering up: a full bar is spent on the next power level. The "Charge" pose and the burst, then
// at tranformWaitTime the new level's stats. Both twins share the power-up; the player's lasts
// tranformEndTime and goes on charging while the button is held, the bot's lasts powerupEndTime
// and asks its brain.

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PowerUpStateBase : public SharedFighterState {
 public:
  // Only with a power-up left and a full bar.
  bool CanEnterState() override;
  // Spends tranformNeedKi, plays "Charge", KI_CHARGE_START and the burst.
  void EnterState(const StateParamPtr& runData) override;
  // At tranformWaitTime: the next power level, "Charge" and KI_CHARGE_START again.
  void ExcuseState() override;

  bool isActiveCharge = false;  // the power level has been raised
  float _runStateTime = 0;

 protected:
  PowerUpStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
};

class PlayerPowerUpState : public FighterState<PlayerControl, PowerUpStateBase> {
 public:
  explicit PlayerPowerUpState(PlayerControl* parent);
  // After tranformEndTime: charging while the button is held, else idle.
  void CheckNextState() override;
};

class NPCPowerUpState : public FighterState<NpcControl, PowerUpStateBase> {
 public:
  explicit NPCPowerUpState(NpcControl* parent);
  // After powerupEndTime the brain decides.
  void CheckNextState() override;
};
