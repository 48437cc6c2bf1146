#pragma once
// The stagger after a normal hit: the fighter is pushed away along the hit's direction, slowing
// down, and stands idle again once the hit's stun time has passed. A new hit during the stagger
// restarts it. Drawn behind the opponent while it lasts.
// Player variant and bot variant (the bot drops its task when struck and forgets it on recovery).

#include "engine/core/Math.h"
#include "fighters/HitData.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// `direction` turned by `pushDirection` degrees, the bend mirrored (negated) for a fighter facing
// right; unturned when `pushDirection` is 0. Shared with the hard hit.
engine::Vector2 BendPushDirection(const engine::Vector2& direction, float pushDirection, bool facingRight);
// The push speed after a frame of `dt` seconds: less friction × speed × dt, never below 0.
float SlowPush(float speed, float friction, float dt);

class HitNormalStateBase : public SharedFighterState {
 public:
  // With a HitSatetParam: takes its hit (the push profile of the hit's pushType, its direction).
  // Without one: keeps the last hit and pushes straight away from the opponent. Both face the
  // opponent, play the hit's reaction and restart the push and the stun clock.
  void EnterState(const StateParamPtr& runData) override;
  void RefreshState(const StateParamPtr& reloadData) override;
  // Moves the fighter while the push lasts.
  void ExcuseState() override;
  // Idle once the stun is over (a dead fighter stays put).
  void CheckNextState() override;
  void ExitState() override;

  PushData movePushData;
  HitData hitData;
  engine::Vector3 hitDirection{0, 0, 0};  // knock-back direction (unit)
  float _runStateTime = 0;                // seconds since the latest hit
  float _hitSpeed = 0;                    // current knock-back speed, world units per second

 protected:
  HitNormalStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

  // The fighter has just been struck (entry only).
  virtual void OnStruck() {}
  // The stun is over, just before the fighter stands idle.
  virtual void OnRecover() {}
  // The sprite sorting order once the reaction is left.
  virtual int RestingSortingOrder() const = 0;

 private:
  void TakeHit(const StateParamPtr& param);
};

class PlayerHitNormalState : public FighterState<PlayerControl, HitNormalStateBase> {
 public:
  explicit PlayerHitNormalState(PlayerControl* parent);

 protected:
  int RestingSortingOrder() const override { return 2; }
};

class NPCHitNormalState : public FighterState<NpcControl, HitNormalStateBase> {
 public:
  explicit NPCHitNormalState(NpcControl* parent);

 protected:
  void OnStruck() override;
  void OnRecover() override;
  int RestingSortingOrder() const override { return 1; }
};
