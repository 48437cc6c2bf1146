/*
 * Holds the steps both hit reactions build on. A derived state loads the hit with TakeHitData,
 * starts the clock and speed with RestartPush, and advances that clock itself; CheckNextState
 * compares it with the stun time.
 */
#include "fighters/states/HitReactionState.h"

#include <cmath>

#include "fighters/BotHooks.h"
#include "fighters/NpcControl.h"

engine::Vector2 BendPushDirection(const engine::Vector2& direction, float pushDirection, bool facingRight) {
  if (pushDirection == 0) return direction;
  // Mirroring makes equal bends match on both sides: with 90, a right-facing fighter pushed along
  // (-1, 0) and a left-facing one pushed along (1, 0) both go to (0, 1).
  const float radians = (facingRight ? -pushDirection : pushDirection) * 3.14159265358979f / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

bool HitReactionStateBase::TakeHitData(const StateParamPtr& param) {
  const auto* hit = dynamic_cast<const HitSatetParam*>(param.get());
  if (hit == nullptr || hit->hitData == nullptr) return false;
  hitData = *hit->hitData;
  movePushData = _fighter->Battle().GetMoveData(hitData.pushType);
  return true;
}

void HitReactionStateBase::RestartPush() {
  _runStateTime = 0;
  _hitSpeed = movePushData.speed;
}

void HitReactionStateBase::Struck() {
  _fighter->SetSortingOrder(0);
  OnStruck();
}

void HitReactionStateBase::Rest() {
  _fighter->SetSortingOrder(RestingSortingOrder());
}

void HitReactionStateBase::CheckNextState() {
  if (_runStateTime <= hitData.stunTime || _fighter->IsDead()) return;
  // Runs before the state change, so the bot's old task is completed before idle begins.
  OnRecover();
  _fighter->ChangeState(StateID::IDLE_STATE);
}

void StopBotTask(NpcControl& bot) {
  if (BotHooks* brain = bot.botControl.Get()) brain->ForceStopTask();
}

void ForgetBotTask(NpcControl& bot) {
  if (BotHooks* brain = bot.botControl.Get()) brain->CompleteTask();
}
