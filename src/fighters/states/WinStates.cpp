/*
 * Entering the state records the result, clears the leftover motion and picks the first animation;
 * the per-frame step then drops an airborne fighter until the landing frame brings the win pose.
 * Both variants share this path and differ in RecordOutcome, which EnterState calls first.
 */
#include "fighters/states/WinStates.h"

#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/CharacterOutline.h"

void WinStateBase::EnterState(const StateParamPtr& /*runData*/) {
  RecordOutcome();
  if (CharacterOutline* outline = _fighter->outlineEffect.Get()) outline->DisableOutline();
  _fighter->StopFacingEnemy();
  _velocity = engine::Vector2(0, 0);
  const FighterMoveController2D* mover = _fighter->moveHandler.Get();
  // A fighter without a mover counts as grounded: ExcuseState returns early for it, so the pose
  // has to start here.
  const bool grounded = mover == nullptr || mover->IsGrounded();
  _fighter->PlayAnimation(grounded ? AnimationIndex::WIN : AnimationIndex::MOVE_DOWN);
}

void WinStateBase::ExcuseState() {
  FighterMoveController2D* mover = _fighter->moveHandler.Get();
  if (mover == nullptr) return;
  if (!mover->IsGrounded()) {
    const float dt = engine::Time::deltaTime();
    _velocity.y -= gravity * dt;
    mover->Move(dt * _velocity.x, dt * _velocity.y);
    // Carries on from the velocity the mover ended with, so the next frame's gravity adds to the
    // real motion.
    _velocity = mover->velocity;
  }
  if (mover->BecameGroundedThisFrame()) _fighter->PlayAnimation(AnimationIndex::WIN);
}

PlayerWinState::PlayerWinState(PlayerControl* parent) : FighterState(StateID::WIN_STATE, parent) {}

void PlayerWinState::RecordOutcome() {
  _fighter->Battle().RecordResult(true);
}

NPCWinState::NPCWinState(NpcControl* parent) : FighterState(StateID::WIN_STATE, parent) {}

void NPCWinState::RecordOutcome() {
  BattleHost& battle = _fighter->Battle();
  if (battle.Mode() == GameMode::BOSS) DataManager::I()->UpdateBossDamged(_parent->HP());
  battle.RecordResult(false);
}
