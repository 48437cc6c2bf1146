#pragma once
// Knocked away by a hard hit: the fighter flies straight away from the opponent with an
// after-image trail, rebounds off the stage's sides and ceiling, is knocked down when it reaches
// the ground, and stands idle again once the hit's stun time has passed. While it flies the
// opponent may follow up with dash attacks (canBeDashAtk). Drawn behind the opponent.
// Player variant and bot variant (the bot drops its task when struck and forgets it on recovery).

#include "engine/core/Math.h"
#include "fighters/HitData.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class HitHardStateBase : public SharedFighterState {
 public:
  // With a HitSatetParam: takes its hit and push profile (without one, keeps the last). Faces the
  // opponent, starts the flight away from it (bent by the hit's pushDirection) and the stun clock.
  void EnterState(const StateParamPtr& runData) override;
  // Hit hard again in flight: the same restart, the flight straight away from the opponent.
  void RefreshState(const StateParamPtr& reloadData) override;
  // The flight while the push lasts: rebounds, knock-down on landing, slowing down.
  void ExcuseState() override;
  // Idle once the stun is over (a dead fighter stays put).
  void CheckNextState() override;
  void ExitState() override;

  PushData movePushData;
  HitData hitData;
  engine::Vector2 hitDirection{0, 0};  // flight direction (unit)
  float _runStateTime = 0;             // seconds since the latest hit
  float _hitSpeed = 0;                 // current flight speed, world units per second

 protected:
  HitHardStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

  // The fighter has just been struck (entry only).
  virtual void OnStruck() {}
  // The stun is over, just before the fighter stands idle.
  virtual void OnRecover() {}
  // The sprite sorting order once the reaction is left.
  virtual int RestingSortingOrder() const = 0;

 private:
  void TakeHitData(const StateParamPtr& param);
  void StartFlight();
};

class PlayerHitHardState : public FighterState<PlayerControl, HitHardStateBase> {
 public:
  explicit PlayerHitHardState(PlayerControl* parent);

 protected:
  int RestingSortingOrder() const override { return 2; }
};

class NPCHitHardState : public FighterState<NpcControl, HitHardStateBase> {
 public:
  explicit NPCHitHardState(NpcControl* parent);

 protected:
  void OnStruck() override;
  void OnRecover() override;
  int RestingSortingOrder() const override { return 1; }
};
