/*
 * Runs the flight after a hard hit. Entering or refreshing copies the hit, picks a direction away
 * from the opponent and restarts the push; ExcuseState then moves the fighter, turning
 * hitDirection at contacts and lowering _hitSpeed. The push ends at pushTime, while leaving for
 * idle depends on stunTime in the base class, so a fighter can stay here without moving.
 */
#include "fighters/states/HitHardStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/states/PushDecay.h"

namespace {

engine::Vector2 AwayFromOpponent(const BaseCharacter& fighter) {
  const engine::Vector3 toOpponent = fighter.GetOpDirection();
  return {-toOpponent.x, -toOpponent.y};
}

}  // namespace

void HitHardStateBase::EnterState(const StateParamPtr& runData) {
  TakeHitData(runData);
  _fighter->canBeDashAtk = true;
  _fighter->ForceFacingEnemy();
  _fighter->PlayAnimation(AnimationIndex::HIT_HARD);
  _fighter->RunGhostTrail();
  Struck();
  // Has to follow TakeHitData, since the starting speed comes from the push profile loaded there.
  RestartPush();
  hitDirection =
      BendPushDirection(AwayFromOpponent(*_fighter), hitData.pushDirection, _fighter->isFacingRight);
}

void HitHardStateBase::RefreshState(const StateParamPtr& reloadData) {
  TakeHitData(reloadData);
  _fighter->ForceFacingEnemy();
  _fighter->RunGhostTrail();
  _fighter->PlayAnimation(AnimationIndex::HIT_HARD);
  _fighter->UpdateFacingEnemy();
  hitDirection = AwayFromOpponent(*_fighter);
  RestartPush();
}

void HitHardStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  // The clock advances at the end of the frame, so the first frame after a hit still sees 0 and
  // moves if pushTime is positive.
  if (_runStateTime >= movePushData.pushTime) {
    _fighter->StopGhostTrail();
  } else if (FighterMoveController2D* mover = _fighter->moveHandler.Get()) {
    const CharacterCollisionState2D& contact = mover->collisionState;
    // Rebound only when flying into the side, so a slow flight does not flip back and forth
    // while it is still within the contact distance.
    if ((contact.left && hitDirection.x < 0) || (contact.right && hitDirection.x > 0))
      hitDirection.x = -hitDirection.x;
    if (contact.above && hitDirection.y > 0) hitDirection.y = -hitDirection.y;
    // Contacts are read before this frame's Move. Clearing x here keeps the knocked-down fighter
    // from sliding on along the ground.
    if (mover->BecameGroundedThisFrame()) {
      hitDirection.x = 0;
      _fighter->PlayAnimation(AnimationIndex::DEAD);
      if (FighterEffectSpam* spam = _fighter->effectSpam.Get()) spam->SpawnGroundSmashFX();
      _fighter->UpdateFacingEnemy();
      _fighter->canBeDashAtk = false;
      _fighter->PlaySound(SoundIndex::GROUND_SMASH);
    }
    mover->Move(hitDirection * _hitSpeed * dt);
    _hitSpeed = SlowPush(_hitSpeed, movePushData.friction, dt);
  } else {
    _hitSpeed = SlowPush(_hitSpeed, movePushData.friction, dt);
  }
  _runStateTime += dt;
}

void HitHardStateBase::ExitState() {
  // Repeated here because a flight that ends without touching the ground has not cleared the flag
  // yet.
  _fighter->canBeDashAtk = false;
  _fighter->StopGhostTrail();
  Rest();
}

PlayerHitHardState::PlayerHitHardState(PlayerControl* parent)
    : PlayerHitReaction(StateID::HIT_HARD_STATE, parent) {}

NPCHitHardState::NPCHitHardState(NpcControl* parent) : NPCHitReaction(StateID::HIT_HARD_STATE, parent) {}
