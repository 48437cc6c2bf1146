/*
 * Runs one step of a melee combo, from its lunge to the choice of what follows, for a player or a
 * bot. The shared base loads the step's record, moves the fighter until the push ends or a hit is
 * reported, and keeps the outcome in _isHitOP and _isHitBlock. The two CheckNextState methods
 * compare the running time with changeTime and endTime: the player's turns buttons into a state
 * change, the bot's hands the choice to its brain. LoadConfigData has to run before EnterState,
 * which takes speed and sound from the loaded data.
 */
#include "fighters/states/AtkComboStates.h"

#include <memory>

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/states/DashAtkStates.h"
#include "fighters/states/PushDecay.h"

int AtkComboStateBase::GetDataIndex() const {
  switch (_stateID) {
    case StateID::ATTACK_COMBO_0_STATE:
      return 0;
    case StateID::ATTACK_COMBO_1_STATE:
      return 1;
    case StateID::ATTACK_COMBO_2_STATE:
      return 2;
    default:
      return 3;
  }
}

int AtkComboStateBase::GetAnimationIndex() const {
  switch (_stateID) {
    case StateID::ATTACK_COMBO_0_STATE:
      return AnimationIndex::ATK_COMBO_0;
    case StateID::ATTACK_COMBO_1_STATE:
      return AnimationIndex::ATK_COMBO_1;
    case StateID::ATTACK_COMBO_2_STATE:
      return AnimationIndex::ATK_COMBO_2;
    default:
      return AnimationIndex::ATK_COMBO_3;
  }
}

StateID AtkComboStateBase::GetNextAttackState() const {
  switch (_stateID) {
    case StateID::ATTACK_COMBO_0_STATE:
      return StateID::ATTACK_COMBO_1_STATE;
    case StateID::ATTACK_COMBO_1_STATE:
      return StateID::ATTACK_COMBO_2_STATE;
    case StateID::ATTACK_COMBO_2_STATE:
      return StateID::ATTACK_COMBO_3_STATE;
    default:
      return StateID::NULL_STATE;
  }
}

void AtkComboStateBase::LoadConfigData() {
  const CharacterInfo* form = _fighter->levelPowerInfo;
  const auto index = static_cast<std::size_t>(GetDataIndex());
  // Without a form, or with no record for this step, stateData keeps its earlier contents. It is
  // settled first because its pushType selects the lunge below.
  if (form != nullptr && index < form->atkData.size()) stateData = form->atkData[index];
  movePushData = _fighter->Battle().GetMoveData(stateData.pushType);
}

void AtkComboStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _runStateTime = 0;
  _atkSpeed = movePushData.speed;
  _atkDirection = engine::Vector2(_fighter->GetAtkDirection());
  _isHitOP = false;
  _isHitBlock = false;
  _fighter->PlayAnimation(GetAnimationIndex());
  _fighter->UpdateFacingEnemy();
  _fighter->PlaySound(stateData.atkSound);
}

// Both flags are overwritten together, so a block reported after a hit clears _isHitOP, and with
// it the KI recovery in ExitState and the way on in ContinueCombo.
void AtkComboStateBase::RefreshState(const StateParamPtr& reloadData) {
  const auto* hit = dynamic_cast<const AtkStateParam*>(reloadData.get());
  if (hit == nullptr) return;
  _isHitOP = hit->isHitOP;
  _isHitBlock = hit->isHitBlock;
}

void AtkComboStateBase::ExcuseState() {
  const float dt = engine::Time::deltaTime();
  // The time is tested before this frame is added, so the frame that crosses pushTime still moves
  // in full: with pushTime 0.1 and frames of 0.04 the fighter moves at 0, 0.04 and 0.08, three
  // times.
  if (!_isHitOP && !_isHitBlock && _runStateTime < movePushData.pushTime) {
    if (FighterMoveController2D* mover = _fighter->moveHandler.Get()) {
      mover->MoveATK(_atkSpeed * _atkDirection.x * dt, _atkSpeed * _atkDirection.y * dt);
    }
    // A linear slow-down that stops at rest.
    _atkSpeed = SlowLunge(_atkSpeed, movePushData.friction, dt);
  }
  _runStateTime += dt;
}

void AtkComboStateBase::ExitState() {
  if (_isHitOP && !_fighter->IsMaxKi()) _fighter->RecoveryKI();
}

// ---- Player

PlayerAtkComboState::PlayerAtkComboState(StateID id, PlayerControl* parent) : FighterState(id, parent) {}

void PlayerAtkComboState::CheckNextState() {
  const InputManager& input = _parent->inputCtr;
  if (IsOver()) {
    const bool centred = input.moveX == 0 && input.moveY == 0;
    _parent->ChangeState(centred ? StateID::IDLE_STATE : StateID::MOVE_STATE);
    return;
  }
  if (!IsWindowOpen()) return;
  // Attack takes the whole branch even when ContinueCombo does nothing, so a block or charge held
  // in the same frame is not looked at until a later check.
  if (input.attack) {
    ContinueCombo();
  } else if (input.blockHold) {
    _parent->ChangeState(StateID::BLOCK_STATE);
  } else if (input.charge) {
    const bool powerUp = _parent->IsMaxKi() && _parent->canPowerUp;
    _parent->ChangeState(powerUp ? StateID::POWER_UP_STATE : StateID::CHARGE_KI_STATE);
  } else if (input.ki) {
    if (_parent->CanEnterState(StateID::NORMAL_KI_SKILL_STATE))
      _parent->ChangeState(StateID::NORMAL_KI_SKILL_STATE);
  } else if (input.counter) {
    if (_parent->CanEnterState(StateID::DASH_ATTACK_STATE) && _parent->levelPowerInfo != nullptr) {
      StartRandomDashAttack(*_parent, _parent->levelPowerInfo->dashAtkStateData.dashTime);
    }
  }
}

void PlayerAtkComboState::ContinueCombo() {
  const StateID next = GetNextAttackState();
  if (next == StateID::NULL_STATE) return;  // the last step has no follow-up
  if (!stateData.needHitEnemy) {
    _parent->ChangeState(next);
    return;
  }
  if (!_isHitOP) return;  // a missed or blocked step cannot be continued
  // needDash wins when needPush is set as well. In both cases queueState is filled before the
  // change, so the following step is already known when the dash or push state is entered.
  if (stateData.needDash) {
    _parent->queueState = next;
    _parent->ChangeState(StateID::DASH_STATE,
                         MakeStateParam<DashSatetParam>(stateData.dashDirection, stateData.dashTime));
  } else if (stateData.needPush) {
    _parent->queueState = next;
    _parent->ChangeState(StateID::PUSH_MOVE_STATE, MakeStateParam<PushMoveSatetParam>(PushType::STRONG_MOVE));
  } else {
    _parent->ChangeState(next);
  }
}

// ---- Bot

NPCAtkComboState::NPCAtkComboState(StateID id, NpcControl* parent) : FighterState(id, parent) {}

void NPCAtkComboState::EnterState(const StateParamPtr& runData) {
  isAiThinking = false;
  AtkComboStateBase::EnterState(runData);
}

void NPCAtkComboState::CheckNextState() {
  if (IsOver()) {
    _parent->ChangeState(StateID::IDLE_STATE);
    return;
  }
  if (isAiThinking || !IsWindowOpen()) return;
  // Raised first: the brain may re-enter a combo step, whose entry clears it again.
  isAiThinking = true;
  BotHooks* brain = _parent->botControl.Get();
  if (brain == nullptr) return;
  const StateID next = GetNextAttackState();
  if (next != StateID::NULL_STATE) {
    // The brain sees the outcome as it stands at this first check in the window; a hit reported
    // later in the step is not passed on.
    brain->AtkComboThinking(next, stateData, _isHitOP, _isHitBlock);
  } else {
    brain->EndAtkComboThinking(_isHitOP);
  }
}
