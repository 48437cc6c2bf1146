/*
 * Trades KI for a power level on a single clock. Entry takes the price and starts the pose,
 * ExcuseState raises the level once when the wait is over, and each twin's CheckNextState leaves
 * at its own end time. Both end times must lie beyond tranformWaitTime, or the state ends with the
 * KI spent and no level gained.
 */
#include "fighters/states/PowerUpStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"

bool PowerUpStateBase::CanEnterState() {
  return _fighter->canPowerUp && _fighter->IsMaxKi();
}

void PowerUpStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->SetKI(_fighter->KI() - _fighter->levelPowerInfo->chargeEnergyData.tranformNeedKi);
  _fighter->PlayAnimation(AnimationIndex::CHARGE);
  _fighter->PlaySound(SoundIndex::KI_CHARGE_START);
  if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) fx->ShowAuraTranform();
  isActiveCharge = false;
  _runStateTime = 0;
}

void PowerUpStateBase::ExcuseState() {
  // The flag lets the level rise once per entry, since the time stays past the wait on every later
  // frame.
  if (!isActiveCharge && _runStateTime > _fighter->levelPowerInfo->chargeEnergyData.tranformWaitTime) {
    isActiveCharge = true;
    _fighter->PlayAnimation(AnimationIndex::CHARGE);
    _fighter->PowerUpLevel();
    _fighter->PlaySound(SoundIndex::KI_CHARGE_START);
  }
  _runStateTime += engine::Time::deltaTime();
}

PlayerPowerUpState::PlayerPowerUpState(PlayerControl* parent)
    : FighterState(StateID::POWER_UP_STATE, parent) {}

void PlayerPowerUpState::CheckNextState() {
  if (_runStateTime <= _parent->levelPowerInfo->chargeEnergyData.tranformEndTime) return;
  _parent->ChangeState(_parent->inputCtr.charge ? StateID::CHARGE_KI_STATE : StateID::IDLE_STATE);
}

NPCPowerUpState::NPCPowerUpState(NpcControl* parent) : FighterState(StateID::POWER_UP_STATE, parent) {}

void NPCPowerUpState::CheckNextState() {
  if (_runStateTime <= _parent->levelPowerInfo->chargeEnergyData.powerupEndTime) return;
  // The clock keeps running, so the brain is asked again each frame until the state changes.
  _parent->AskBrain(&BotHooks::EndPowerUpThinging);
}
