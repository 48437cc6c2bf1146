/*
 * Spends the KI, switches the fighter to its new form and holds the freeze until the state is
 * left. The order in EnterState matters, because levelPowerInfo describes the old form before
 * TransformPower and the new one after it. The wait and end times that ExcuseState and IsOver read
 * on each frame are therefore the new form's.
 */
#include "fighters/states/TransformStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"

bool TransformStateBase::HasEnoughKi() const {
  return _fighter->KI() >= _fighter->levelPowerInfo->chargeEnergyData.tranformNeedKi;
}

bool TransformStateBase::IsOver() const {
  return _runStateTime > _fighter->levelPowerInfo->chargeEnergyData.tranformEndTime;
}

void TransformStateBase::EnterState(const StateParamPtr& /*runData*/) {
  // Paid before the change, so the price is the one HasEnoughKi compared; after TransformPower it
  // would be the new form's.
  _fighter->SetKI(_fighter->KI() - _fighter->levelPowerInfo->chargeEnergyData.tranformNeedKi);
  // From here on every value is the new form's.
  _fighter->TransformPower();
  if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) fx->ShowAuraTranform();
  _fighter->PlayAnimation(AnimationIndex::TRANSFORM_PREPARE);
  _fighter->PlaySound(SoundIndex::TRANSFORM);
  isActiveCharge = false;
  _runStateTime = 0;
  _fighter->PauseGame(true);
  _fighter->ShowCloseUp();
}

void TransformStateBase::ExcuseState() {
  if (!isActiveCharge && _runStateTime > _fighter->levelPowerInfo->chargeEnergyData.tranformWaitTime) {
    isActiveCharge = true;
    _fighter->PlayAnimation(AnimationIndex::TRANSFORM);
  }
  _runStateTime += engine::Time::deltaTime();
}

void TransformStateBase::ExitState() {
  // No flag is needed here, unlike in the skill states: nothing else in this state ends the
  // freeze, so each exit does.
  _fighter->PauseGame(false);
  _fighter->Battle().ShowAll();
}

PlayerTransformState::PlayerTransformState(PlayerControl* parent)
    : FighterState(StateID::TRANSFORM_STATE, parent) {}

bool PlayerTransformState::CanEnterState() {
  return HasEnoughKi();
}

void PlayerTransformState::CheckNextState() {
  if (!IsOver()) return;
  _parent->ChangeState(_parent->inputCtr.charge ? StateID::CHARGE_KI_STATE : StateID::IDLE_STATE);
}

NPCTransformState::NPCTransformState(NpcControl* parent) : FighterState(StateID::TRANSFORM_STATE, parent) {}

bool NPCTransformState::CanEnterState() {
  // The bot checks for itself that a transformation is available, having no button to rely on.
  return _parent->canTransform && HasEnoughKi();
}

void NPCTransformState::CheckNextState() {
  if (!IsOver()) return;
  _parent->AskBrain(&BotHooks::EndTransformThinging);
}
