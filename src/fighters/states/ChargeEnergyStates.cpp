/*
 * Runs the ki charge in three phases kept in two flags: a wind-up while waitTime runs down, the
 * flow once isActiveCharge is set, and plain waiting once isMaxKi is set. ExcuseState advances the
 * phases, while each twin's CheckNextState decides when to leave.
 */
#include "fighters/states/ChargeEnergyStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"

void ChargeEnergyStateBase::EnterState(const StateParamPtr& /*runData*/) {
  isMaxKi = false;
  if (_fighter->IsMaxKi()) {
    isMaxKi = true;
    if (!KeepsPoseWhenFull()) _fighter->PlayAnimation(AnimationIndex::IDLE);
    return;
  }
  _fighter->PlayAnimation(AnimationIndex::CHARGE);
  isActiveCharge = false;
  waitTime = _fighter->levelPowerInfo->chargeEnergyData.waitTime;
}

void ChargeEnergyStateBase::ExcuseState() {
  // isMaxKi stays set until the next entry, so KI that drops meanwhile does not restart the flow.
  if (isMaxKi) {
    _fighter->UpdateFacingEnemy();
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (!isActiveCharge) {
    // The test comes before the subtraction. With waitTime 0.05 and frames of 0.02 s it sees 0.05,
    // 0.03, 0.01 and -0.01, so the aura starts in the fourth frame and KI flows from the fifth.
    if (waitTime < 0) {
      isActiveCharge = true;
      _fighter->ShakeCamera(true);
      OnChargeActive();
      if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) {
        const FighterMoveController2D* mover = _fighter->moveHandler.Get();
        fx->ShowAura(true, mover != nullptr && mover->IsGrounded(), _fighter->levelPowerInfo->kiColor);
      }
    }
    waitTime -= dt;
  } else if (_fighter->IsMaxKi()) {
    isMaxKi = true;
    if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) fx->ShowAura(false, true, engine::Color::White());
    _fighter->PlayAnimation(AnimationIndex::IDLE);
  } else {
    // The speed is per second, hence the dt. A bar filled here is noticed in the next frame.
    _fighter->SetKI(_fighter->KI() + _fighter->levelPowerInfo->chargeEnergyData.recoverySpd * dt);
  }
  _fighter->UpdateFacingEnemy();
}

void ChargeEnergyStateBase::ExitState() {
  // Also runs when the wind-up was cut short and no aura had been shown.
  if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) fx->ShowAura(false, true, engine::Color::White());
}

PlayerChargeEnergyState::PlayerChargeEnergyState(PlayerControl* parent)
    : FighterState(StateID::CHARGE_KI_STATE, parent) {}

bool PlayerChargeEnergyState::KeepsPoseWhenFull() const {
  return _parent->canPowerUp;
}

void PlayerChargeEnergyState::CheckNextState() {
  const InputManager& input = _parent->inputCtr;
  // A ki press uses up the frame even when the skill is refused: attack and release are not looked
  // at.
  if (input.ki) {
    if (_parent->CanEnterState(StateID::ULTIMATE_KI_SKILL_STATE))
      _parent->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    return;
  }
  if (input.attack) {
    _parent->queueState = StateID::ATTACK_STRONG_STATE;
    _parent->ChangeState(StateID::PUSH_MOVE_STATE, MakeStateParam<PushMoveSatetParam>(PushType::STRONG_MOVE));
    return;
  }
  if (input.charge) return;
  if (waitTime < 0) _parent->ChangeState(StateID::IDLE_STATE);
}

NPCChargeEnergyState::NPCChargeEnergyState(NpcControl* parent)
    : FighterState(StateID::CHARGE_KI_STATE, parent) {}

void NPCChargeEnergyState::OnChargeActive() {
  _parent->PlayAnimation(AnimationIndex::CHARGE);
}

void NPCChargeEnergyState::CheckNextState() {
  if (BotHooks* bot = _parent->botControl.Get()) bot->ChargeEnergyStateThinking(isMaxKi);
}
