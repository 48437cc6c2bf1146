/*
 * Drives the rush from entry to contact or timeout. EnterState copies a push profile, ExcuseState
 * moves the fighter and slows it each frame, and RefreshState only notes that the opponent was
 * reached. CheckNextState then turns that note, or the spent time, into the next state, so the
 * follow-up must be in the queue before contact.
 */
#include "fighters/states/PushMoveStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BattleTrace.h"
#include "fighters/BotHooks.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/MoveStates.h"
#include "fighters/states/PushDecay.h"

void PushMoveStateBase::EnterState(const StateParamPtr& runData) {
  // The cast gives null both for a missing parameter and for one of another type, so the two cases
  // share the fallback below.
  if (const auto* param = dynamic_cast<const PushMoveSatetParam*>(runData.get())) {
    pushData = _fighter->Battle().GetMoveData(param->movePushType);
  } else {
    engine::Log::Error("{}: push move entered without a PushMoveSatetParam; it ends at once",
                       _fighter->gameObject()->name());
    pushData = PushData{};
  }
  _runStateTime = 0;
  _pushSpeed = pushData.speed;
  _isHitOP = false;
  _fighter->PlayAnimation(AnimationIndex::MOVE_PUSH);
  _fighter->RunGhostTrail();
  _fighter->ShakeCamera(false);
}

void PushMoveStateBase::RefreshState(const StateParamPtr& /*reloadData*/) {
  // Only the flag is set here; the rush stops moving at once and CheckNextState makes the change
  // of state.
  _isHitOP = true;
}

void PushMoveStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  if (!_isHitOP && _runStateTime < pushData.pushTime) {
    FighterMoveController2D* mover = _fighter->moveHandler.Get();
    engine::Vector3 dir;
    if (mover != nullptr && !mover->IsGrounded()) {
      // In the air the rush flies its strike at the opponent's body, whatever the height.
      dir = _fighter->AimAttackBox();
    } else {
      dir = _fighter->GetAtkDirection();
      // On the ground, or without a mover, the aim is nudged up or down by a fixed step, and only
      // when the opponent is further off in height than the help range; within it the direction
      // stays as it is.
      const float height = _fighter->GetOpHight();
      if (height > MoveStateBase::kHeightHelpRange) {
        dir.y += MoveStateBase::kHeightHelp;
      } else if (height < -MoveStateBase::kHeightHelpRange) {
        dir.y -= MoveStateBase::kHeightHelp;
      }
    }
    // The move uses the speed from before this frame's decay, so the first frame runs at full
    // speed. With speed 10, friction 5 and dt 0.02 the step is 0.2 along a unit direction, and the
    // next frame starts from 10 - 5 * 10 * 0.02 = 9.
    if (mover != nullptr) mover->MoveATK(dir.x * _pushSpeed * dt, dir.y * _pushSpeed * dt);
    _pushSpeed = SlowPush(_pushSpeed, pushData.friction, dt);
    if (mover == nullptr || mover->IsGrounded()) _fighter->UpdateFacingEnemy();
  }
  _runStateTime += dt;
}

void PushMoveStateBase::CheckNextState() {
  // Contact is tested before the time, so a hit that arrives as the rush runs out still leads to
  // the follow-up.
  if (_isHitOP) {
    TraceEnd("contact");
    // Every starter queues a follow-up; with none, idle rather than the empty slot.
    if (_fighter->queueState != StateID::NULL_STATE && _fighter->GetState(_fighter->queueState) != nullptr) {
      _fighter->ChangeQueueState();
    } else {
      _fighter->ChangeState(StateID::IDLE_STATE);
    }
  } else if (_runStateTime > pushData.pushTime) {
    TraceEnd("timeout");
    TimedOut();
  }
}

void PushMoveStateBase::TimedOut() {
  _fighter->ChangeState(StateID::IDLE_STATE);
}

void PushMoveStateBase::ExitState() {
  _fighter->StopGhostTrail();
}

void PushMoveStateBase::TraceEnd(const char* result) const {
  // Leaves before the record is built, so a disabled trace costs only this test.
  if (!BattleTrace::Enabled()) return;
  engine::Json record = BattleTrace::Record("push", _fighter->gameObject()->name());
  record["result"] = result;
  const engine::Vector3 at = _fighter->transform()->position();
  record["at"] = {at.x, at.y};
  if (const BaseCharacter* other = _fighter->opponent.Get()) {
    const engine::Vector3 op = other->transform()->position();
    record["opponent"] = {op.x, op.y};
  }
  BattleTrace::Emit(record);
}

PlayerPushMoveState::PlayerPushMoveState(PlayerControl* parent)
    : FighterState(StateID::PUSH_MOVE_STATE, parent) {}

NPCPushMoveState::NPCPushMoveState(NpcControl* parent) : FighterState(StateID::PUSH_MOVE_STATE, parent) {}

void NPCPushMoveState::TimedOut() {
  if (BotHooks* brain = _parent->botControl.Get()) brain->CompleteTask();
  PushMoveStateBase::TimedOut();
}
