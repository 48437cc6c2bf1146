#include "fighters/BaseCharacter.h"

#include <algorithm>

#include "battle/AudioHandle.h"
#include "battle/Hub.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "engine/animation/Animator.h"
#include "fighters/BattleTrace.h"
#include "fighters/EnumNames.h"
#include "fighters/FighterMoveController2D.h"

BaseCharacter::BaseCharacter() = default;
BaseCharacter::~BaseCharacter() = default;

std::string_view BaseCharacter::FighterName() const {
  return gameObject() != nullptr ? std::string_view(gameObject()->name()) : std::string_view("<fighter>");
}

void BaseCharacter::SetHP(int value) {
  // The fatal blow stops at 0, so the panel and the trace never see what it would have overshot.
  const int hp = std::max(value, 0);
  const int before = _hp;
  _hp = hp;
  if (BattleTrace::Enabled()) {
    engine::Json record = BattleTrace::Record("hp", FighterName());
    record["hp"] = hp;
    record["maxHp"] = static_cast<int>(maxHP);
    record["change"] = hp - before;
    BattleTrace::Emit(record);
  }
  if (hp > 0) {
    if (Hub* panel = hub.Get()) panel->SetHp(hp, maxHP);
  } else if (!_isDead) {
    OnDead();
  }
}

void BaseCharacter::SetKI(float value) {
  const float before = _ki;
  _ki = value >= static_cast<float>(maxKI) ? static_cast<float>(maxKI) : value;
  if (BattleTrace::Enabled()) {
    engine::Json record = BattleTrace::Record("ki", FighterName());
    record["ki"] = static_cast<float>(_ki);
    record["maxKi"] = static_cast<float>(maxKI);
    record["change"] = static_cast<float>(_ki) - before;
    BattleTrace::Emit(record);
  }
  if (Hub* panel = hub.Get()) panel->SetKi(_ki);
}

void BaseCharacter::PlayAnimation(int animHash) {
  if (engine::Animator* a = animator.Get()) a->Play(animHash);
}

void BaseCharacter::PlaySound(SoundIndex sound) {
  if (AudioHandle* handle = audioHandle.Get()) handle->PlaySound(sound);
}

void BaseCharacter::OnDead() {
  _isDead = true;
  if (Hub* panel = hub.Get()) panel->SetHp(0, maxHP);
}

void BaseCharacter::OnPauseGame(bool isPause) {
  if (engine::Animator* a = animator.Get()) a->speed = isPause ? 0.0f : 1.0f;
  if (AudioHandle* handle = audioHandle.Get()) {
    // The index does not narrow it: every sound of the fighter stops or goes on.
    if (isPause) {
      handle->PauseSound(SoundIndex::KI_CHARGE_LOOP);
    } else {
      handle->ResumeSound(SoundIndex::KI_CHARGE_LOOP);
    }
  }
  BaseObject::OnPauseGame(isPause);
}

void BaseCharacter::SetHitDataAndRefresh(HitDataIndexName index) {
  currentHitDataIndex = index;
  if (currentState != nullptr) currentState->RefreshState(nullptr);
}

const HitData* BaseCharacter::GetHitData(HitDataIndexName index) const {
  return levelPowerInfo != nullptr ? levelPowerInfo->FindHitData(index) : nullptr;
}

void BaseCharacter::PauseGame(bool isPause) {
  if (isPause) {
    canBePause = false;
    InGameGUI::I()->ActivePause(false);
    InGameManager::I()->PauseGame(true);
  } else {
    InGameGUI::I()->ActivePause(true);
    InGameManager::I()->PauseGame(false);
    canBePause = true;
  }
}

// ---- State machine

BasicState* BaseCharacter::GetState(StateID stateId) const {
  const int index = static_cast<int>(stateId);
  if (index < 0 || index >= kStateTableSize) return nullptr;
  return allState[static_cast<std::size_t>(index)].get();
}

bool BaseCharacter::CanEnterState(StateID stateId) const {
  BasicState* state = GetState(stateId);
  return state != nullptr && state->CanEnterState();
}

void BaseCharacter::EnterState(BasicState* next, StateID id, const StateParamPtr& param) {
  if (currentState != nullptr) currentState->ExitState();
  currentState = next;
  if (BattleTrace::Enabled()) {
    engine::Json record = BattleTrace::Record("state", FighterName());
    record["state"] = static_cast<int>(id);
    record["stateName"] = EnumName(id);
    BattleTrace::Emit(record);
  }
  next->EnterState(param);
  // Only the bot's fighter listens: the player's moves become alerts for the bot.
  if (BaseCharacter* other = opponent.Get()) other->AlertBOT(id);
}

void BaseCharacter::ChangeState(StateID changeState, StateParamPtr param) {
  if (_isDead) return;
  BasicState* next = GetState(changeState);
  if (next == nullptr) return;
  EnterState(next, changeState, param);
}

void BaseCharacter::ChangeQueueState() {
  if (_isDead) return;
  BasicState* next = GetState(queueState);
  if (next == nullptr) return;
  const StateID id = queueState;
  const StateParamPtr param = queueParam;
  EnterState(next, id, param);
  ClearQueueState();
}

void BaseCharacter::ClearQueueState() {
  queueState = StateID::NULL_STATE;
  queueParam = nullptr;
}

void BaseCharacter::RunCurrentState() {
  if (currentState == nullptr) return;
  currentState->ExcuseState();
  // Read again: if the work changed the state, the new state decides in this same frame.
  if (currentState != nullptr) currentState->CheckNextState();
}

void BaseCharacter::FinishDeath() {
  // The state change comes first: once `_isDead` is set, every transition is refused.
  ChangeState(StateID::DEAD_STATE);
  BaseCharacter::OnDead();
  if (FighterMoveController2D* mover = moveHandler.Get()) mover->IsLive = false;
}
