#include "fighters/states/HitHardStates.h"

#include "battle/AnimationIndex.h"
#include "battle/FighterEffectSpam.h"
#include "battle/GhostEffect.h"
#include "battle/IngameGlobalSetting.h"
#include "bot/BOTControl.h"
#include "engine/core/Time.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/HitNormalStates.h"

namespace {

void SetSortingOrder(BaseCharacter& fighter, int order) {
  if (GhostEffect* ghost = fighter.ghostEffect.Get()) ghost->SetSprSortingOrder(order);
}

void RunTrail(BaseCharacter& fighter) {
  GhostEffect* ghost = fighter.ghostEffect.Get();
  if (ghost != nullptr && fighter.levelPowerInfo != nullptr)
    ghost->RunGhostFx(fighter.levelPowerInfo->ghostColor);
}

void StopTrail(BaseCharacter& fighter) {
  if (GhostEffect* ghost = fighter.ghostEffect.Get()) ghost->StopGhostFx();
}

engine::Vector2 AwayFromOpponent(const BaseCharacter& fighter) {
  const engine::Vector3 toOpponent = fighter.GetOpDirection();
  return {-toOpponent.x, -toOpponent.y};
}

}  // namespace

void HitHardStateBase::TakeHitData(const StateParamPtr& param) {
  const auto* hit = dynamic_cast<const HitSatetParam*>(param.get());
  if (hit == nullptr || hit->hitData == nullptr) return;
  hitData = *hit->hitData;
  movePushData = IngameGlobalSetting::I()->GetMoveData(hitData.pushType);
}

void HitHardStateBase::StartFlight() {
  _runStateTime = 0;
  _hitSpeed = movePushData.speed;
}

void HitHardStateBase::EnterState(const StateParamPtr& runData) {
  TakeHitData(runData);
  _fighter->canBeDashAtk = true;
  _fighter->ForceFacingEnemy();
  _fighter->PlayAnimation(AnimationIndex::HIT_HARD);
  RunTrail(*_fighter);
  SetSortingOrder(*_fighter, 0);
  OnStruck();
  StartFlight();
  hitDirection =
      BendPushDirection(AwayFromOpponent(*_fighter), hitData.pushDirection, _fighter->isFacingRight);
}

void HitHardStateBase::RefreshState(const StateParamPtr& reloadData) {
  TakeHitData(reloadData);
  _fighter->ForceFacingEnemy();
  RunTrail(*_fighter);
  _fighter->PlayAnimation(AnimationIndex::HIT_HARD);
  _fighter->UpdateFacingEnemy();
  hitDirection = AwayFromOpponent(*_fighter);
  StartFlight();
}

void HitHardStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  if (_runStateTime >= movePushData.pushTime) {
    StopTrail(*_fighter);
  } else if (FighterMoveController2D* mover = _fighter->moveHandler.Get()) {
    const CharacterCollisionState2D& contact = mover->collisionState;
    // Rebound only when flying into the side, so a slow flight does not flip back and forth
    // while it is still within the contact distance.
    if ((contact.left && hitDirection.x < 0) || (contact.right && hitDirection.x > 0))
      hitDirection.x = -hitDirection.x;
    if (contact.above && hitDirection.y > 0) hitDirection.y = -hitDirection.y;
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

void HitHardStateBase::CheckNextState() {
  if (_runStateTime <= hitData.stunTime || _fighter->IsDead()) return;
  OnRecover();
  _fighter->ChangeState(StateID::IDLE_STATE);
}

void HitHardStateBase::ExitState() {
  _fighter->canBeDashAtk = false;
  StopTrail(*_fighter);
  SetSortingOrder(*_fighter, RestingSortingOrder());
}

PlayerHitHardState::PlayerHitHardState(PlayerControl* parent)
    : FighterState(StateID::HIT_HARD_STATE, parent) {}

NPCHitHardState::NPCHitHardState(NpcControl* parent) : FighterState(StateID::HIT_HARD_STATE, parent) {}

void NPCHitHardState::OnStruck() {
  if (BOTControl* bot = _parent->botControl.Get()) bot->ForceStopTask();
}

void NPCHitHardState::OnRecover() {
  if (BOTControl* bot = _parent->botControl.Get()) bot->currentTask = TaskIndex::None;
}
