/*
 * Runs the counter stance on one clock, _runStateTime: the lunge slows until pushTime, the counter
 * window shuts after canCounterTime and the stance ends after counterEndTime. A countered hit
 * comes in through RefreshState, which leaves for the strike directly or by way of a dash.
 */
#include "fighters/states/CounterStates.h"

#include <memory>

#include "audio/SoundIndex.h"
#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/PushDecay.h"

void CounterStateBase::LoadConfigData() {
  if (_fighter->levelPowerInfo != nullptr) stateData = _fighter->levelPowerInfo->counterStateData;
  movePushData = _fighter->Battle().GetMoveData(PushType::COUNTER_MOVE);
}

void CounterStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->canCounterAtk = true;
  _fighter->PlayAnimation(AnimationIndex::COUNTER_PREPARE);
  _fighter->RunGhostTrail();
  _fighter->PlaySound(SoundIndex::COUNTER);
  _runStateTime = 0;
  _counterSpeed = movePushData.speed;
  // Taken once at entry, so the lunge keeps its line even if the opponent moves.
  _counterDirection = engine::Vector2(_fighter->GetAtkDirection());
}

void CounterStateBase::RefreshState(const StateParamPtr& /*reloadData*/) {
  _runStateTime = 0;
  _fighter->StopGhostTrail();
  if (stateData.needDash) {
    // The strike must be queued before the dash ends, because the dash looks at queueState then
    // and goes idle if it is empty.
    _fighter->queueState = StateID::COUNTER_ACTIVE_STATE;
    _fighter->ChangeState(StateID::DASH_STATE,
                          MakeStateParam<DashSatetParam>(stateData.dasDirection, stateData.dashTime));
  } else {
    _fighter->ChangeState(StateID::COUNTER_ACTIVE_STATE);
  }
}

void CounterStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  if (_runStateTime < movePushData.pushTime) {
    if (FighterMoveController2D* mover = _fighter->moveHandler.Get()) {
      // The step uses the speed before this frame's slowing: at speed 10, a direction of length 1
      // and a 0.02 s frame, it covers 0.2 units.
      mover->MoveATK(_counterSpeed * _counterDirection * dt);
    }
    _counterSpeed = SlowLunge(_counterSpeed, movePushData.friction, dt);
  } else {
    _fighter->StopGhostTrail();
  }
  if (_fighter->canCounterAtk && _runStateTime > stateData.canCounterTime) _fighter->canCounterAtk = false;
  _runStateTime += dt;
}

void CounterStateBase::ExitState() {
  // A stance cut short before canCounterTime would otherwise carry its open window into the next
  // state.
  _fighter->canCounterAtk = false;
  _fighter->StopGhostTrail();
}

PlayerCounterState::PlayerCounterState(PlayerControl* parent)
    : FighterState(StateID::COUNTER_STATE, parent) {}

void PlayerCounterState::CheckNextState() {
  if (!IsOver()) return;
  _parent->ChangeState(_parent->inputCtr.blockHold ? StateID::BLOCK_STATE : StateID::IDLE_STATE);
}

NPCCounterState::NPCCounterState(NpcControl* parent) : FighterState(StateID::COUNTER_STATE, parent) {}

void NPCCounterState::CheckNextState() {
  if (!IsOver()) return;
  _parent->EndTask();
}
