#include "fighters/states/CounterStates.h"

#include <algorithm>
#include <memory>

#include "audio/SoundIndex.h"
#include "battle/AnimationIndex.h"
#include "battle/GhostEffect.h"
#include "battle/IngameGlobalSetting.h"
#include "bot/BOTControl.h"
#include "engine/core/Time.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

void CounterStateBase::LoadConfigData() {
  if (_fighter->levelPowerInfo != nullptr) stateData = _fighter->levelPowerInfo->counterStateData;
  movePushData = IngameGlobalSetting::I()->GetMoveData(PushType::COUNTER_MOVE);
}

void CounterStateBase::StopTrail() {
  if (GhostEffect* ghost = _fighter->ghostEffect.Get()) ghost->StopGhostFx();
}

void CounterStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->canCounterAtk = true;
  _fighter->PlayAnimation(AnimationIndex::COUNTER_PREPARE);
  if (GhostEffect* ghost = _fighter->ghostEffect.Get();
      ghost != nullptr && _fighter->levelPowerInfo != nullptr) {
    ghost->RunGhostFx(_fighter->levelPowerInfo->ghostColor);
  }
  _fighter->PlaySound(SoundIndex::COUNTER);
  _runStateTime = 0;
  _counterSpeed = movePushData.speed;
  _counterDirection = engine::Vector2(_fighter->GetAtkDirection());
}

void CounterStateBase::RefreshState(const StateParamPtr& /*reloadData*/) {
  _runStateTime = 0;
  StopTrail();
  if (stateData.needDash) {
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
      mover->MoveATK(_counterSpeed * _counterDirection * dt);
    }
    _counterSpeed = _counterSpeed > 0 ? std::max(0.0f, _counterSpeed - movePushData.friction * dt) : 0.0f;
  } else {
    StopTrail();
  }
  if (_fighter->canCounterAtk && _runStateTime > stateData.canCounterTime) _fighter->canCounterAtk = false;
  _runStateTime += dt;
}

void CounterStateBase::ExitState() {
  _fighter->canCounterAtk = false;
  StopTrail();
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
  if (BOTControl* brain = _parent->botControl.Get()) {
    brain->EndCurrentTask();
  } else {
    _parent->ChangeState(StateID::IDLE_STATE);
  }
}
