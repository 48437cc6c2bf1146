/*
 * Moves a fighter about the stage and chooses the matching animation and dust. Each frame
 * ExcuseState asks the twin for a direction through WantedDirection, eases _velocity towards it,
 * moves, and reads back the controller's velocity. The player's direction comes from the input
 * record in the same frame; the bot's was stored by its last CheckNextState. The facing is updated
 * before the animation is picked, because forward and back depend on it.
 */
#include "fighters/states/MoveStates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/states/IdleStates.h"

void MoveStateBase::LoadConfigData() {
  moveSpeed = _fighter->MoveSpeed();
}

// The sum is not clamped: with the opponent 3 units above, a y of 1 becomes 1.2, slightly over the
// nominal range.
float MoveStateBase::WithHeightHelp(float y) const {
  const float height = _fighter->GetOpHight();
  if (height > kHeightHelpRange) return y + kHeightHelp;
  if (height < -kHeightHelpRange) return y - kHeightHelp;
  return y;
}

void MoveStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  const engine::Vector2 d = WantedDirection();
  // At a dt of 0.02 the step is 0.4, so a target of 150 is approached from rest as 60, then 96.
  // From a dt of 0.05 on, the clamp lands exactly on the target instead of overshooting.
  const float step = std::clamp(dt * smoothedMovementFactor, 0.0f, 1.0f);
  _velocity.x += (d.x * moveSpeed.x - _velocity.x) * step;
  _velocity.y += (d.y * moveSpeed.y - _velocity.y) * step;
  if (FighterMoveController2D* mover = _fighter->moveHandler.Get()) {
    mover->Move(dt * _velocity.x, dt * _velocity.y);
    // Taking the reported velocity keeps speed from building up against an edge that stopped the
    // move.
    _velocity = mover->velocity;
  }
  _fighter->UpdateFacingEnemy();
  UpdateAnimation(d, dt);
}

void MoveStateBase::UpdateAnimation(const engine::Vector2& d, float dt) {
  const FighterMoveController2D* mover = _fighter->moveHandler.Get();
  const bool grounded = mover != nullptr && mover->IsGrounded();
  // A tie counts as horizontal, so (1, 1) plays a forward or back animation. (0, 0) also lands
  // there but matches neither sign, which leaves the current animation running.
  if (std::abs(d.x) < std::abs(d.y)) {
    if (d.y > 0) {
      _fighter->PlayAnimation(AnimationIndex::MOVE_UP);
    } else {
      _fighter->PlayAnimation(grounded ? AnimationIndex::IDLE : AnimationIndex::MOVE_DOWN);
    }
  } else if (d.x < 0) {
    if (_fighter->isFacingRight) {
      _fighter->PlayAnimation(AnimationIndex::MOVE_BACK);
      SpawmMoveBackFX();
    } else {
      _fighter->PlayAnimation(AnimationIndex::MOVE_FORWARD);
      SpawmMoveForwardFX(true);
    }
  } else if (d.x > 0) {
    if (_fighter->isFacingRight) {
      _fighter->PlayAnimation(AnimationIndex::MOVE_FORWARD);
      SpawmMoveForwardFX(false);
    } else {
      _fighter->PlayAnimation(AnimationIndex::MOVE_BACK);
      SpawmMoveBackFX();
    }
  }
  if (mover != nullptr && mover->BecameGroundedThisFrame()) {
    if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) fx->SpawnJumpFX();
  }
  // Runs after the puffs, so a fresh gap already loses this frame's dt. The puff methods wait
  // until the timer is below zero, not just at it.
  if (timeSpamFX >= 0) timeSpamFX -= dt;
}

void MoveStateBase::SpawmMoveForwardFX(bool isFlip) {
  const FighterMoveController2D* mover = _fighter->moveHandler.Get();
  if (mover == nullptr || !mover->IsGrounded() || timeSpamFX >= 0) return;
  if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) fx->SpawnMoveFX(isFlip);
  // The gap starts even without an effect component. Being shared, it also delays backward smoke
  // after a change of direction.
  timeSpamFX = kForwardPuffGap;
}

void MoveStateBase::SpawmMoveBackFX() {
  const FighterMoveController2D* mover = _fighter->moveHandler.Get();
  if (mover == nullptr || !mover->IsGrounded() || timeSpamFX >= 0) return;
  if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) fx->SpawnSmokeFX();
  timeSpamFX = kBackPuffGap;
}

// ---- Player

PlayerMoveState::PlayerMoveState(PlayerControl* parent) : FighterState(StateID::MOVE_STATE, parent) {}

void PlayerMoveState::EnterState(const StateParamPtr& /*runData*/) {
  if (const FighterMoveController2D* mover = _parent->moveHandler.Get()) _velocity = mover->velocity;
}

engine::Vector2 PlayerMoveState::WantedDirection() {
  InputManager& in = _parent->inputCtr;
  const FighterMoveController2D* mover = _parent->moveHandler.Get();
  // A fighter without a controller counts as airborne. The centred stick is left out of the help
  // below, so it stays centred and CheckNextState can still go idle.
  const bool airborne = mover == nullptr || !mover->IsGrounded();
  // Later readers of this frame (the animation, the transitions) see the helped value.
  if ((in.moveX != 0 || in.moveY != 0) && airborne) in.moveY = WithHeightHelp(in.moveY);
  return {in.moveX, in.moveY};
}

void PlayerMoveState::CheckNextState() {
  DecidePlayerLocomotion(*_parent, true);
}

// ---- Bot

NPCMoveState::NPCMoveState(NpcControl* parent) : FighterState(StateID::MOVE_STATE, parent) {
  // The bot's pace until its form's data arrives.
  moveSpeed = {150, 100};
}

void NPCMoveState::EnterState(const StateParamPtr& /*runData*/) {
  // Drops the direction of the last stay, which would otherwise steer the first frame before the
  // brain has been asked.
  moveDirection = {0, 0};
}

engine::Vector2 NPCMoveState::WantedDirection() {
  // Even a (0, 0) wish drifts: with the opponent over 2 units above and a vertical speed of 100,
  // the target is 20 units per second upwards.
  return {moveDirection.x, WithHeightHelp(moveDirection.y)};
}

void NPCMoveState::CheckNextState() {
  BotHooks* brain = _parent->botControl.Get();
  if (brain == nullptr) return;
  // The brain has to think first, as the direction read next is its result for the coming frame.
  brain->MoveStateThinking();
  moveDirection = brain->MoveDirection();
}
