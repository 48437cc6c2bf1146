/*
 * Takes a fighter to its opponent in timed steps: a wind-up until _dashMoveTime, one teleport,
 * then a recovery until _dashEndTime. ExcuseState does the teleport and CheckNextState the exit,
 * both reading _runStateTime. The follow-up is not chosen here: whoever starts the dash leaves it
 * in the fighter's queue.
 */
#include "fighters/states/DashStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BattleTrace.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

void DashStateBase::EnterState(const StateParamPtr& runData) {
  float dashTime = 0;
  Direction direction = Direction::NONE;
  if (const auto* param = dynamic_cast<const DashSatetParam*>(runData.get())) {
    dashTime = param->dashTime;
    direction = param->dashDirection;
  } else {
    engine::Log::Error("{}: dash entered without a DashSatetParam; dashing at once in a random direction",
                       _fighter->gameObject()->name());
  }
  _dashMoveTime = dashTime;
  // A dashTime of 0.2 ends the state after 0.28 s.
  _dashEndTime = dashTime + kRecoveryTime;
  _dashDirection = direction;
  _fighter->PlayAnimation(AnimationIndex::DASH);
  isDashed = false;
  _runStateTime = 0;
  _fighter->PlaySound(SoundIndex::TELEPORT);
}

void DashStateBase::ExcuseState() {
  // The comparison is strict and the time is added after it, so even a dashTime of 0 teleports in
  // the second frame, not the first.
  if (!isDashed && _runStateTime > _dashMoveTime) Teleport();
  _runStateTime += engine::Time::deltaTime();
}

void DashStateBase::Teleport() {
  // Set before the opponent is looked up: without a target the fighter stays where it is, the
  // teleport is not retried, and the state still runs to its end.
  isDashed = true;
  BaseCharacter* other = _fighter->opponent.Get();
  FighterMoveController2D* target = other != nullptr ? other->moveHandler.Get() : nullptr;
  engine::Transform* self = _fighter->transform();
  if (target != nullptr) {
    const engine::Vector3 from = self->position();
    // The point is asked for now, not at entry, so the opponent's movement during the wind-up is
    // taken into account.
    const engine::Vector3 point = target->CalDashAtkPosition(_dashDirection);
    // Depth stays the fighter's own; only the stage plane moves.
    self->SetPosition({point.x, point.y, from.z});
    if (BattleTrace::Enabled()) {
      engine::Json record = BattleTrace::Record("dash", _fighter->gameObject()->name());
      record["from"] = {from.x, from.y};
      record["to"] = {point.x, point.y};
      record["direction"] = static_cast<int>(_dashDirection);
      BattleTrace::Emit(record);
    }
  }
  // Must follow the move, since the teleport can put the fighter on the opponent's other side.
  _fighter->UpdateFacingEnemy();
  _fighter->PlayAnimation(AnimationIndex::DASH_END);
}

void DashStateBase::CheckNextState() {
  if (_runStateTime <= _dashEndTime) return;
  // A queued id without a state object would leave the fighter here for good.
  if (_fighter->queueState != StateID::NULL_STATE && _fighter->GetState(_fighter->queueState) != nullptr) {
    _fighter->ChangeQueueState();
  } else {
    _fighter->ChangeState(StateID::IDLE_STATE);
  }
}

PlayerDashState::PlayerDashState(PlayerControl* parent) : FighterState(StateID::DASH_STATE, parent) {}

void PlayerDashState::EnterState(const StateParamPtr& runData) {
  DashStateBase::EnterState(runData);
  dashToAtk = true;
}

NPCDashState::NPCDashState(NpcControl* parent) : FighterState(StateID::DASH_STATE, parent) {}
