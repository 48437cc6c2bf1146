/*
 * Runs the beam skill on one clock, from the charge through the launch to the end time.
 * ExcuseState fires each step once, while RefreshState takes the beam's reports and can suspend
 * the normal ending by marking a struggle. The beam and the lasting preparation effects are
 * remembered when they spawn, and ExitState removes them. EnterState resets the flags but not
 * those references, so it relies on the previous exit having cleared them.
 */
#include "fighters/states/UltimateSkillStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/states/SkillLaunch.h"

void UltimateSkillStateBase::LoadConfigData() {
  stateData = _fighter->levelPowerInfo->ultimateMoveData;
  AddPrefabs();
  prepareFxSpawn.reserve(stateData.prepareFx.size());
}

void UltimateSkillStateBase::AddPrefabs() {
  FighterEffectSpam* fx = _fighter->effectSpam.Get();
  if (fx == nullptr) return;
  for (const ParticleEffect& e : stateData.prepareFx)
    fx->AddNewPrefab(e.prefab, 1, 5);
  fx->AddNewPrefab(stateData.projectile.prefab, 1, 1);
}

bool UltimateSkillStateBase::CanEnterState() {
  return _fighter->KI() >= stateData.kiCost;
}

void UltimateSkillStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->ForceFacingEnemy();
  _fighter->SetKI(_fighter->KI() - stateData.kiCost);
  _fighter->PlayAnimation(AnimationIndex::ULTIMATE_SKILL_CHARGE);
  // Effects and beam all use this one direction, so they stay in line even if the opponent moves
  // during the charge.
  m_AtkDirection = _fighter->GetOpDirection();
  _runStateTime = 0;
  spawnPrepareFxIndex = 0;
  m_IsHitOtherUltimate = false;
  isChargeEnd = false;
  isSpawnProjectile = false;
  isReleaseCamera = false;
  // A charge of 2 s gives 1.8 s; one shorter than 0.2 s gives a negative time, which the first
  // ExcuseState already passes.
  cameraReleaseTime = stateData.chargeEnergyTime - 0.2f;
  _fighter->PauseGame(true);
  _fighter->ShowCloseUp();
}

void UltimateSkillStateBase::RefreshState(const StateParamPtr& reloadData) {
  const auto* news = dynamic_cast<const UltimateSkillStateParam*>(reloadData.get());
  // Without a parameter of this type there is no news, and the skill simply goes on.
  if (news == nullptr) return;
  // The tests run in order of weight: a report marked both lost and ended takes the losing hit,
  // not the plain return to idle.
  if (news->isLosehitFight) {
    // The hit reaction this starts ends the state.
    _fighter->OnGetHit(_fighter->GetHitData(HitDataIndexName::ULTIMATE_MOVE_LOSE), {0, 0, 0},
                       _fighter->GetOpDirection());
  } else if (news->isEndSkill) {
    _fighter->ChangeState(StateID::IDLE_STATE);
  } else if (news->isHitSuperSkill) {
    // From now on IsOver stays false however late it gets, so the state waits for a later report
    // or for something else to end it.
    m_IsHitOtherUltimate = true;
  }
}

void UltimateSkillStateBase::ExcuseState() {
  if (!isReleaseCamera && _runStateTime > cameraReleaseTime) ReleaseCamera();
  // This comes before the spawning below, so an effect that falls due at or after the end of the
  // charge is not swept away here and lasts until ExitState.
  if (!isChargeEnd && _runStateTime > stateData.chargeEnergyTime) {
    isChargeEnd = true;
    _fighter->PlayAnimation(AnimationIndex::ULTIMATE_SKILL);
    RemovePrepareEffects();
  }
  const int effects = static_cast<int>(stateData.prepareFx.size());
  for (int i = 0; i < effects; ++i) {
    // As the index is a count, prepareFx must be sorted by timeCreate; an early entry behind a
    // late one would spawn twice and the late one would be skipped.
    if (i >= spawnPrepareFxIndex &&
        _runStateTime > stateData.prepareFx[static_cast<std::size_t>(i)].timeCreate) {
      SpawnPrepareEffect(i);
      ++spawnPrepareFxIndex;
    }
  }
  if (!isSpawnProjectile && _runStateTime > stateData.projectile.timeCreate) {
    SpawnProjectile();
    isSpawnProjectile = true;
    _fighter->ShakeCamera(false);
  }
  _runStateTime += engine::Time::deltaTime();
}

void UltimateSkillStateBase::SpawnPrepareEffect(int index) {
  const ParticleEffect& entry = stateData.prepareFx[static_cast<std::size_t>(index)];
  engine::Transform* instance = SpawnPointed(*_fighter, entry.prefab, entry.offset, m_AtkDirection);
  // Effects that destroy themselves are not remembered, so only the lasting ones are despawned by
  // this state.
  if (instance != nullptr && !entry.isAutoDestroy) prepareFxSpawn.emplace_back(instance);
}

void UltimateSkillStateBase::SpawnProjectile() {
  engine::Transform* beam =
      SpawnPointed(*_fighter, stateData.projectile.prefab, stateData.projectile.offset, m_AtkDirection);
  LaunchedSkill* skill = SkillOn(beam);
  // Kept so that ExitState can find the beam; null when nothing spawned or the instance has no
  // skill.
  m_UltimateSkill = engine::InterfaceRef<LaunchedSkill>(skill);
  if (skill != nullptr) skill->InitSkill(_fighter, true);
}

void UltimateSkillStateBase::RemovePrepareEffects() {
  FighterEffectSpam* fx = _fighter->effectSpam.Get();
  for (const engine::Ref<engine::Transform>& ref : prepareFxSpawn) {
    // An effect may have disappeared in the meantime, so each reference is checked before it is
    // despawned.
    if (fx != nullptr && ref.Get() != nullptr) fx->DespawnPrefab(ref.Get());
  }
  prepareFxSpawn.clear();
}

void UltimateSkillStateBase::ReleaseCamera() {
  isReleaseCamera = true;
  _fighter->PauseGame(false);
  _fighter->Battle().ShowAll();
}

void UltimateSkillStateBase::ExitState() {
  _fighter->canBeDashAtk = false;
  OnExit();
  // The beam is destroyed only while this fighter still owns it.
  if (LaunchedSkill* beam = m_UltimateSkill.Get(); beam != nullptr && beam->SkillOwner() == _fighter)
    beam->GetDestroy();
  // Cleared because the next run may end before it launches a beam, and its exit would then find
  // this old one.
  m_UltimateSkill = nullptr;
  RemovePrepareEffects();
  // A hit or a lost struggle can end the state during the charge, and the freeze must not outlast
  // it.
  if (!isReleaseCamera) ReleaseCamera();
}

PlayerUltimateSkillState::PlayerUltimateSkillState(PlayerControl* parent)
    : FighterState(StateID::ULTIMATE_KI_SKILL_STATE, parent) {}

void PlayerUltimateSkillState::CheckNextState() {
  if (IsOver()) _parent->ChangeState(StateID::IDLE_STATE);
}

NPCUltimateMoveState::NPCUltimateMoveState(NpcControl* parent)
    : FighterState(StateID::ULTIMATE_KI_SKILL_STATE, parent) {}

void NPCUltimateMoveState::CheckNextState() {
  // During a struggle this returns early, so the brain is not asked until the struggle is settled.
  if (!IsOver()) return;
  _parent->AskBrain(&BotHooks::EndUltimateSkillThinking);
}

void NPCUltimateMoveState::OnExit() {
  // Called from ExitState, so the task is completed however the skill ended, even when it was
  // interrupted.
  if (BotHooks* bot = _parent->botControl.Get()) bot->CompleteTask();
}
