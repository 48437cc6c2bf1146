#include "fighters/states/HitNormalStates.h"

#include <cmath>

#include "battle/AnimationIndex.h"
#include "battle/GhostEffect.h"
#include "battle/IngameGlobalSetting.h"
#include "bot/BOTControl.h"
#include "engine/core/Time.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

engine::Vector2 BendPushDirection(const engine::Vector2& direction, float pushDirection, bool facingRight) {
  if (pushDirection == 0) return direction;
  const float radians = (facingRight ? -pushDirection : pushDirection) * 3.14159265358979f / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

float SlowPush(float speed, float friction, float dt) {
  if (speed <= 0) return 0;
  const float slower = speed - friction * speed * dt;
  return slower > 0 ? slower : 0;
}

namespace {

void SetSortingOrder(BaseCharacter& fighter, int order) {
  if (GhostEffect* ghost = fighter.ghostEffect.Get()) ghost->SetSprSortingOrder(order);
}

}  // namespace

void HitNormalStateBase::TakeHit(const StateParamPtr& param) {
  if (const auto* hit = dynamic_cast<const HitSatetParam*>(param.get());
      hit != nullptr && hit->hitData != nullptr) {
    hitData = *hit->hitData;
    movePushData = IngameGlobalSetting::I()->GetMoveData(hitData.pushType);
    hitDirection = hit->atkDirection;
  } else {
    hitDirection = -_fighter->GetOpDirection();
  }
  _fighter->ForceFacingEnemy();
  if (hitData.hitAnimation == HitAnimation::HIT_BACK) {
    _fighter->PlayAnimation(AnimationIndex::HIT_NORMAL_0);
  } else if (hitData.hitAnimation == HitAnimation::HIT_UP) {
    _fighter->PlayAnimation(AnimationIndex::HIT_NORMAL_1);
  }
  if (hitData.pushDirection != 0) {
    const engine::Vector2 bent = BendPushDirection(engine::Vector2(hitDirection.x, hitDirection.y),
                                                   hitData.pushDirection, _fighter->isFacingRight);
    hitDirection = engine::Vector3(bent.x, bent.y, 0);
  }
  _runStateTime = 0;
  _hitSpeed = movePushData.speed;
}

void HitNormalStateBase::EnterState(const StateParamPtr& runData) {
  TakeHit(runData);
  SetSortingOrder(*_fighter, 0);
  OnStruck();
}

void HitNormalStateBase::RefreshState(const StateParamPtr& reloadData) {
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

void HitNormalStateBase::CheckNextState() {
  if (_runStateTime <= hitData.stunTime || _fighter->IsDead()) return;
  OnRecover();
  _fighter->ChangeState(StateID::IDLE_STATE);
}

void HitNormalStateBase::ExitState() {
  SetSortingOrder(*_fighter, RestingSortingOrder());
}

PlayerHitNormalState::PlayerHitNormalState(PlayerControl* parent)
    : FighterState(StateID::HIT_NORMAL_STATE, parent) {}

NPCHitNormalState::NPCHitNormalState(NpcControl* parent) : FighterState(StateID::HIT_NORMAL_STATE, parent) {}

void NPCHitNormalState::OnStruck() {
  if (BOTControl* bot = _parent->botControl.Get()) bot->ForceStopTask();
}

void NPCHitNormalState::OnRecover() {
  if (BOTControl* bot = _parent->botControl.Get()) bot->currentTask = TaskIndex::None;
}
