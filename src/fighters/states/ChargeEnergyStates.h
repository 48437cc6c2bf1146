#pragma once
// Charging ki: a short "Charge" wind-up, then KI flows at the form's recovery speed with the aura
// and its loop sound until the bar is full; a full bar only waits. The twins share the charge and
// differ in how it ends: the player by releasing the button (or a ki skill / rush press), the bot
// by its brain.

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class ChargeEnergyStateBase : public SharedFighterState {
 public:
  void EnterState(const StateParamPtr& runData) override;
  void ExcuseState() override;
  // The aura and its loop sound stop.
  void ExitState() override;

  bool isActiveCharge = false;  // KI is flowing
  float waitTime = 0;           // wind-up left, seconds
  bool isMaxKi = false;         // KI was or became full: the state only waits

 protected:
  ChargeEnergyStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
  // Whether a full bar at entry leaves the pose alone (the player with a power-up to come).
  virtual bool KeepsPoseWhenFull() const { return false; }
  // Called when the wind-up ends (the bot replays its charge pose).
  virtual void OnChargeActive() {}
};

class PlayerChargeEnergyState : public FighterState<PlayerControl, ChargeEnergyStateBase> {
 public:
  explicit PlayerChargeEnergyState(PlayerControl* parent);
  // Ki press → ultimate skill if allowed; attack press → rush into the strong attack; releasing
  // the button → idle once the wind-up has run out.
  void CheckNextState() override;

 protected:
  bool KeepsPoseWhenFull() const override;
};

class NPCChargeEnergyState : public FighterState<NpcControl, ChargeEnergyStateBase> {
 public:
  explicit NPCChargeEnergyState(NpcControl* parent);
  void CheckNextState() override;

 protected:
  void OnChargeActive() override;
};
