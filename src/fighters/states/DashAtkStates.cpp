/*
 * Plays the blow that follows a dash. Entry picks the animation from the dash's direction and pays
 * the KI; the clock then allows chaining after changeTime and ends the state after endTime.
 * RefreshState notes whether a hit landed, and ExitState gives KI back on that note. A chained
 * attack goes back through the dash with this state queued again.
 */
#include "fighters/states/DashAtkStates.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

void StartRandomDashAttack(BaseCharacter& fighter, float dashTime) {
  // The + 1 lets RIGHT_DOWN be drawn too.
  const auto direction = static_cast<Direction>(
      engine::Random::Range(static_cast<int>(Direction::LEFT), static_cast<int>(Direction::RIGHT_DOWN) + 1));
  auto param = MakeStateParam<DashSatetParam>(direction, dashTime);
  // The queue is filled before the change so that the dash finds its follow-up. Both states get
  // the same parameter: the dash reads direction and time from it, the attack the direction.
  fighter.queueState = StateID::DASH_ATTACK_STATE;
  fighter.queueParam = param;
  fighter.ChangeState(StateID::DASH_STATE, param);
}

int DashAtkStateBase::AnimationFor(Direction dashDirection) {
  switch (dashDirection) {
    case Direction::LEFT:
      return AnimationIndex::DASH_ATK_BACK;
    case Direction::UP:
    case Direction::LEFT_UP:
    case Direction::RIGHT_UP:
      return AnimationIndex::DASH_ATK_DOWN;
    case Direction::DOWN:
    case Direction::LEFT_DOWN:
    case Direction::RIGHT_DOWN:
      return AnimationIndex::DASH_ATK_UP;
    default:
      return AnimationIndex::DASH_ATK_FORWARD;
  }
}

void DashAtkStateBase::LoadConfigData() {
  if (_fighter->levelPowerInfo != nullptr) stateData = _fighter->levelPowerInfo->dashAtkStateData;
}

bool DashAtkStateBase::CanEnterState() {
  const BaseCharacter* op = _fighter->opponent.Get();
  // EnterState takes kiCost without checking it, so the check has to come before entry. KI equal
  // to the cost is enough: 20 against 20 enters and leaves 0.
  return op != nullptr && op->canBeDashAtk && _fighter->KI() >= stateData.kiCost;
}

void DashAtkStateBase::EnterState(const StateParamPtr& runData) {
  // The queue may hold no parameter (a dash started from idle or move): forward.
  const auto* dash = dynamic_cast<const DashSatetParam*>(runData.get());
  _fighter->PlayAnimation(AnimationFor(dash != nullptr ? dash->dashDirection : Direction::NONE));
  _runStateTime = 0;
  // Cleared so that a hit of an earlier attack cannot earn KI for this one.
  _isHitOP = false;
  _fighter->UpdateFacingEnemy();
  _fighter->SetKI(_fighter->KI() - stateData.kiCost);
}

void DashAtkStateBase::RefreshState(const StateParamPtr& reloadData) {
  // Each report replaces the one before, so the latest decides whether ExitState recovers KI.
  if (const auto* hit = dynamic_cast<const AtkStateParam*>(reloadData.get())) _isHitOP = hit->isHitOP;
}

void DashAtkStateBase::ExcuseState() {
  _runStateTime += engine::Time::deltaTime();
}

void DashAtkStateBase::ExitState() {
  if (_isHitOP && !_fighter->IsMaxKi()) _fighter->RecoveryKI();
}

PlayerDashAtkState::PlayerDashAtkState(PlayerControl* parent)
    : FighterState(StateID::DASH_ATTACK_STATE, parent) {}

void PlayerDashAtkState::CheckNextState() {
  if (IsOver()) {
    _parent->ChangeState(StateID::IDLE_STATE);
    return;
  }
  // A chained attack pays again: entering with 30 KI at a cost of 20 leaves 10, and the press does
  // nothing unless KI has risen since.
  if (IsPastChangeTime() && _parent->inputCtr.counter && CanEnterState()) {
    StartRandomDashAttack(*_parent, stateData.dashTime);
  }
}

NPCDashAtkState::NPCDashAtkState(NpcControl* parent) : FighterState(StateID::DASH_ATTACK_STATE, parent) {}

void NPCDashAtkState::CheckNextState() {
  BotHooks* brain = _parent->botControl.Get();
  // The end is tested first, so the state finishes on time even without a brain.
  if (IsOver()) {
    _parent->EndTask();
  } else if (IsPastChangeTime() && brain != nullptr) {
    brain->DashAtkThinging();
  }
}
