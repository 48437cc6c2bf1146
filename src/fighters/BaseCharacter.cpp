#include "fighters/BaseCharacter.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "fighters/BattleTrace.h"
#include "fighters/EnumNames.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/HitOutcome.h"
#include "fighters/kit/AudioHandle.h"

namespace {
// How fast a resting fighter slides out of the opponent's body (world units per second).
constexpr float kSeparationSpeed = 240.0f;
}  // namespace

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
    if (FighterPanel* panel = hub.Get()) panel->SetHp(hp, maxHP);
  } else if (!_isDead) {
    HitFollowUps::Defer([self = engine::Ref<BaseCharacter>(this)] {
      if (BaseCharacter* fighter = self.Get(); fighter != nullptr && !fighter->_isDead) fighter->OnDead();
    });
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
  if (FighterPanel* panel = hub.Get()) panel->SetKi(_ki);
}

void BaseCharacter::PlayAnimation(int animHash) {
  if (engine::Animator* a = animator.Get()) a->Play(animHash);
}

void BaseCharacter::PlaySound(SoundIndex sound) {
  if (AudioHandle* handle = audioHandle.Get()) handle->PlaySound(sound);
}

void BaseCharacter::OnDead() {
  _isDead = true;
  if (FighterPanel* panel = hub.Get()) panel->SetHp(0, maxHP);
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
    Battle().RequestPause(true);
  } else {
    Battle().RequestPause(false);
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
  KeepApart();
}

void BaseCharacter::KeepApart() {
  switch (currentStateID()) {
    case StateID::IDLE_STATE:
    case StateID::MOVE_STATE:
    case StateID::BLOCK_STATE:
    case StateID::CHARGE_KI_STATE:
      break;
    default:
      return;
  }
  FighterMoveController2D* mover = moveHandler.Get();
  const BaseCharacter* other = opponent.Get();
  const FighterMoveController2D* otherMover = other != nullptr ? other->moveHandler.Get() : nullptr;
  if (mover == nullptr || otherMover == nullptr) return;
  const engine::BoxCollider2D* mine = mover->bodyBoxCollider.Get();
  const engine::BoxCollider2D* theirs = otherMover->bodyBoxCollider.Get();
  if (mine == nullptr || theirs == nullptr) return;
  const engine::Bounds2D a = mine->bounds();
  const engine::Bounds2D b = theirs->bounds();
  const float overlapX = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float overlapY = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  if (overlapX <= 0 || overlapY <= 0) return;
  // Each side moves half the way; on the same spot the player's fighter steps left. An opponent
  // held against the stage side it would step to cannot give way, so this side takes it all.
  const float ax = a.center().x;
  const float bx = b.center().x;
  const float away = ax < bx ? -1.0f : ax > bx ? 1.0f : (team == TEAM::BLUE ? -1.0f : 1.0f);
  bool otherPinned = false;
  if (const StageBounds* map = otherMover->mapInfo.Get()) {
    otherPinned = away > 0 ? b.min.x - map->MoveLeft() < 1.0f : map->MoveRight() - b.max.x < 1.0f;
  }
  const float share = otherPinned ? 1.0f : 0.5f;
  const float step = std::min(overlapX * share, kSeparationSpeed * engine::Time::deltaTime());
  mover->Nudge(away * step);
}

void BaseCharacter::FinishDeath() {
  // The state change comes first: once `_isDead` is set, every transition is refused.
  ChangeState(StateID::DEAD_STATE);
  BaseCharacter::OnDead();
  if (FighterMoveController2D* mover = moveHandler.Get()) mover->IsLive = false;
}
