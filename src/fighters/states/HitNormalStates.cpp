/*
 * Handles the stagger after a normal hit. Entering and refreshing share TakeHit, which settles the
 * hit data, direction, facing, animation and push in that order. ExcuseState then spends the push
 * frame by frame, and the inherited CheckNextState ends the stagger by the same clock.
 */
#include "fighters/states/HitNormalStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/PushDecay.h"

void HitNormalStateBase::TakeHit(const StateParamPtr& param) {
  if (TakeHitData(param)) {
    // The static_cast is enough because TakeHitData returns true only after its own dynamic_cast
    // to this type succeeded.
    hitDirection = static_cast<const HitSatetParam*>(param.get())->atkDirection;
  } else {
    hitDirection = -_fighter->GetOpDirection();
  }
  _fighter->ForceFacingEnemy();
  if (hitData.hitAnimation == HitAnimation::HIT_BACK) {
    _fighter->PlayAnimation(AnimationIndex::HIT_NORMAL_0);
  } else if (hitData.hitAnimation == HitAnimation::HIT_UP) {
    _fighter->PlayAnimation(AnimationIndex::HIT_NORMAL_1);
  }
  // hitData may be left from an earlier hit, so its bend also applies to the fallback direction. A
  // bent push loses its z part.
  if (hitData.pushDirection != 0) {
    const engine::Vector2 bent = BendPushDirection(engine::Vector2(hitDirection.x, hitDirection.y),
                                                   hitData.pushDirection, _fighter->isFacingRight);
    hitDirection = engine::Vector3(bent.x, bent.y, 0);
  }
  RestartPush();
}

void HitNormalStateBase::EnterState(const StateParamPtr& runData) {
  TakeHit(runData);
  Struck();
}

void HitNormalStateBase::RefreshState(const StateParamPtr& reloadData) {
  // Struck is not repeated, so a bot's task is stopped on entry but not on each further hit.
  TakeHit(reloadData);
}

void HitNormalStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  if (_runStateTime < movePushData.pushTime) {
    if (FighterMoveController2D* mover = _fighter->moveHandler.Get()) {
      mover->Move(hitDirection.x * _hitSpeed * dt, hitDirection.y * _hitSpeed * dt);
    }
    _hitSpeed = SlowPush(_hitSpeed, movePushData.friction, dt);
  }
  _runStateTime += dt;
}

PlayerHitNormalState::PlayerHitNormalState(PlayerControl* parent)
    : PlayerHitReaction(StateID::HIT_NORMAL_STATE, parent) {}

NPCHitNormalState::NPCHitNormalState(NpcControl* parent)
    : NPCHitReaction(StateID::HIT_NORMAL_STATE, parent) {}
