/*
 * Plays out a defeat along one of two paths that both end in LieDown. EnterState calls it at once
 * for a fighter on the ground; otherwise it sets a fling velocity, and ExcuseState integrates the
 * fall frame by frame until the ground is reached. startShowDeadOne links the two, so one stay in
 * the state reports one landing.
 */
#include "fighters/states/DeadStates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/CharacterOutline.h"
#include "fighters/kit/FighterEffectSpam.h"

namespace {

// Without a movement controller there is nothing to fall with: the fighter counts as landed.
bool OnGround(const BaseCharacter& fighter) {
  const FighterMoveController2D* mover = fighter.moveHandler.Get();
  return mover == nullptr || mover->IsGrounded();
}

}  // namespace

void DeadStateBase::EnterState(const StateParamPtr& /*runData*/) {
  if (CharacterOutline* outline = _fighter->outlineEffect.Get()) outline->DisableOutline();
  _velocity = engine::Vector2(0, 0);
  // Must be cleared before the ground check, because LieDown sets it.
  startShowDeadOne = false;
  if (OnGround(*_fighter)) {
    LieDown();
    return;
  }
  _fighter->RunGhostTrail();
  _fighter->PlayAnimation(AnimationIndex::FALL);
  _velocity.x = _fighter->isFacingRight ? -kFlingSpeed : kFlingSpeed;
}

void DeadStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  FighterMoveController2D* mover = _fighter->moveHandler.Get();
  if (mover != nullptr && !mover->IsGrounded()) {
    _velocity.y -= gravity * dt;
    // Clamped at zero so friction stops the fling without reversing it: 500 slowed by 300 per
    // second lasts about 1.7 seconds.
    const float slowed = std::max(0.0f, std::abs(_velocity.x) - friction * dt);
    _velocity.x = _velocity.x < 0 ? -slowed : slowed;
    mover->Move(dt * _velocity.x, dt * _velocity.y);
    _velocity = mover->velocity;
  }
  // Tested again after the move, so a landing counts in the same frame.
  if (OnGround(*_fighter) && !startShowDeadOne) {
    _fighter->StopGhostTrail();
    LieDown();
  }
}

void DeadStateBase::LieDown() {
  _fighter->PlayAnimation(AnimationIndex::DEAD);
  if (FighterEffectSpam* spam = _fighter->effectSpam.Get()) spam->SpawnGroundSmashFX();
  _fighter->UpdateFacingEnemy();
  _fighter->PlaySound(SoundIndex::GROUND_SMASH);
  _fighter->Battle().DefeatedOneLanded();
  startShowDeadOne = true;
}

PlayerDeadState::PlayerDeadState(PlayerControl* parent) : FighterState(StateID::DEAD_STATE, parent) {}

NPCDeadState::NPCDeadState(NpcControl* parent) : FighterState(StateID::DEAD_STATE, parent) {}
