/*
 * Casts the normal ki skill as a timed sequence. CanEnterState checks the cost, EnterState pays it
 * and resets the clock and both spawn flags, and ExcuseState releases the particle effect and the
 * projectile once their times have passed. Costs, times and prefabs come from stateData, so
 * LoadConfigData has to run before the state is used.
 */
#include "fighters/states/NormalSkillStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/LaunchedSkill.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/states/SkillLaunch.h"

void NormalSkillStateBase::LoadConfigData() {
  // levelPowerInfo is read without a null check, so it must be set before this call.
  stateData = _fighter->levelPowerInfo->normalMoveData;
  if (FighterEffectSpam* fx = _fighter->effectSpam.Get()) {
    fx->AddNewPrefab(stateData.projectile.prefab, 5, 10);
    fx->AddNewPrefab(stateData.particleFx.prefab, 3, 10);
  }
}

bool NormalSkillStateBase::CanEnterState() {
  // Ki equal to the cost is enough and leaves 0. EnterState subtracts without checking again, so
  // it relies on this test.
  return _fighter->KI() >= stateData.kiCost;
}

void NormalSkillStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->SetKI(_fighter->KI() - stateData.kiCost);
  _fighter->ForceFacingEnemy();
  _fighter->PlayAnimation(isLeftHand ? AnimationIndex::NORMAL_SKILL_0 : AnimationIndex::NORMAL_SKILL_1);
  _runStateTime = 0;
  isSpawnParticle = false;
  isSpawnProjectile = false;
}

void NormalSkillStateBase::ExcuseState() {
  _runStateTime += engine::Time::deltaTime();
  // The two times are independent, so one long frame can pass both; the particle effect then comes
  // first. The flag limits each to one spawn per cast.
  if (!isSpawnParticle && _runStateTime > stateData.particleFx.timeCreate) {
    isSpawnParticle = true;
    SpawnParticleFX();
  }
  if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
    isSpawnProjectile = true;
    SpawnProjectile();
  }
}

void NormalSkillStateBase::ExitState() {
  // Flipped on leaving, so a cast that was cut short also passes the turn to the other hand.
  isLeftHand = !isLeftHand;
}

void NormalSkillStateBase::SpawnParticleFX() {
  SpawnPointed(*_fighter, stateData.particleFx.prefab, stateData.particleFx.offset,
               _fighter->GetOpDirection());
}

void NormalSkillStateBase::SpawnProjectile() {
  engine::Transform* blast = SpawnPointed(*_fighter, stateData.projectile.prefab, stateData.projectile.offset,
                                          _fighter->GetOpDirection());
  // The projectile is started only if a LaunchedSkill is found on the spawned object.
  if (LaunchedSkill* skill = SkillOn(blast)) skill->InitSkill(_fighter, true);
}

PlayerNormalSkillState::PlayerNormalSkillState(PlayerControl* parent)
    : FighterState(StateID::NORMAL_KI_SKILL_STATE, parent) {}

void PlayerNormalSkillState::CheckNextState() {
  if (IsOver()) _parent->ChangeState(StateID::IDLE_STATE);
}

NPCNormalMoveState::NPCNormalMoveState(NpcControl* parent)
    : FighterState(StateID::NORMAL_KI_SKILL_STATE, parent) {}

void NPCNormalMoveState::CheckNextState() {
  // The brain is asked after the skill is over, so its decision does not cut the cast short.
  if (!IsOver()) return;
  _parent->AskBrain(&BotHooks::NormalMoveThinging);
}
