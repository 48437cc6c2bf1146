/*
 * Runs the strong attack: a lunge that slows down by friction, followed by a wait for the end of
 * the move. Entry and refresh share StartLunge, and the subclasses decide what happens once IsOver
 * holds.
 */
#include "fighters/states/AtkStrongStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/PushDecay.h"

void AtkStrongStateBase::LoadConfigData() {
  if (_fighter->levelPowerInfo != nullptr) stateData = _fighter->levelPowerInfo->superMoveData;
  movePushData = _fighter->Battle().GetMoveData(PushType::WEAK_ATTACK);
}

void AtkStrongStateBase::StartLunge() {
  _moveSpeed = movePushData.speed;
  _moveDirection = engine::Vector2(_fighter->GetAtkDirection());
  _runStateTime = 0;
}

void AtkStrongStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->PlayAnimation(AnimationIndex::SUPER_ATK);
  _fighter->PlaySound(stateData.atkSound);
  StartLunge();
}

// Restarts the lunge and its clock without replaying animation or sound. With a pushTime of 0.3, a
// refresh at 0.2 keeps the fighter lunging until 0.5 after entry.
void AtkStrongStateBase::RefreshState(const StateParamPtr& /*reloadData*/) {
  StartLunge();
}

void AtkStrongStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  if (_runStateTime < movePushData.pushTime) {
    if (FighterMoveController2D* mover = _fighter->moveHandler.Get())
      mover->MoveATK(_moveSpeed * _moveDirection * dt);
    _moveSpeed = SlowLunge(_moveSpeed, movePushData.friction, dt);
  }
  _runStateTime += dt;
}

PlayerAtkStrongState::PlayerAtkStrongState(PlayerControl* parent)
    : FighterState(StateID::ATTACK_STRONG_STATE, parent) {}

void PlayerAtkStrongState::CheckNextState() {
  if (IsOver()) _parent->ChangeState(StateID::IDLE_STATE);
}

NPCAtkStrongState::NPCAtkStrongState(NpcControl* parent)
    : FighterState(StateID::ATTACK_STRONG_STATE, parent) {}

// Makes no ChangeState call of its own, and has no once-only flag like isAiThinking: AskBrain is
// called at each check after the end.
void NPCAtkStrongState::CheckNextState() {
  if (!IsOver()) return;
  _parent->AskBrain(&BotHooks::EndAtkStrongThinging);
}
