/*
 * Runs the special skill as a timeline: every step compares _runStateTime with a time from the
 * record and uses an index or a flag so that it happens once. LoadConfigData must have filled
 * stateData before entry is tested, because the cost and all the times come from it. Skills are
 * either launched as they spawn or kept in skillList until ReleaseSkills activates them. ExitState
 * clears up whatever the timeline had not reached.
 */
#include "fighters/states/SpecialSkillStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BotHooks.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/states/SkillLaunch.h"

void SpecialSkillStateBase::LoadConfigData() {
  // This is a copy, so a change of levelPowerInfo shows here only after the next load.
  stateData = _fighter->levelPowerInfo->specialSkillData;
  AddPrefabs();
  skillList.reserve(stateData.projectile.size());
}

void SpecialSkillStateBase::AddPrefabs() {
  FighterEffectSpam* fx = _fighter->effectSpam.Get();
  if (fx == nullptr) return;
  for (const Projectile& p : stateData.projectile)
    fx->AddNewPrefab(p.prefab, 1, 1);
  for (const ParticleEffect& e : stateData.prepareFx)
    fx->AddNewPrefab(e.prefab, 1, 1);
}

bool SpecialSkillStateBase::CanEnterState() {
  return _fighter->KI() >= stateData.kiCost;
}

void SpecialSkillStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->SetKI(_fighter->KI() - stateData.kiCost);
  _fighter->ForceFacingEnemy();
  _fighter->PlayAnimation(AnimationIndex::SPECIAL_SKILL_CHARGE);
  _runStateTime = 0;
  spawnProjectileIndex = 0;
  spawnFxIndex = 0;
  isActivedSkill = false;
  isChargeEnergyDone = false;
  // An activeTime of 0 means that skills fly as soon as they are spawned; above 0 they are placed
  // and held until that time.
  isNeedActiveSkill = stateData.activeTime > 0;
  isReleaseCamera = false;
  // A charge of 1.5 s frees the camera after 1.3 s. With a charge under 0.2 s the time is
  // negative, and the first ExcuseState frees it.
  cameraReleaseTime = stateData.chargeEnergyTime - 0.2f;
  activeProjectileTime = stateData.activeTime;
  skillList.clear();
  _fighter->PauseGame(true);
  _fighter->ShowCloseUp();
}

void SpecialSkillStateBase::ExcuseState() {
  const int projectiles = static_cast<int>(stateData.projectile.size());
  for (int i = 0; i < projectiles; ++i) {
    // The index counts what has been spawned, so the list must be sorted by timeCreate. With times
    // 1.0 and 0.5, the second entry would spawn on two frames running and the first never. Entries
    // that fall due together all spawn in the same frame. The effects below follow the same rule.
    if (i >= spawnProjectileIndex &&
        _runStateTime > stateData.projectile[static_cast<std::size_t>(i)].timeCreate) {
      SpawnProjectile(i);
      ++spawnProjectileIndex;
    }
  }
  const int effects = static_cast<int>(stateData.prepareFx.size());
  for (int i = 0; i < effects; ++i) {
    if (i >= spawnFxIndex && _runStateTime > stateData.prepareFx[static_cast<std::size_t>(i)].timeCreate) {
      SpawnEffect(i);
      ++spawnFxIndex;
    }
  }
  // Runs after the spawning, so a skill placed in this frame can also be released in it.
  if (isNeedActiveSkill && !isActivedSkill && _runStateTime > activeProjectileTime) ReleaseSkills();
  if (!isChargeEnergyDone && _runStateTime > stateData.chargeEnergyTime) {
    isChargeEnergyDone = true;
    _fighter->PlayAnimation(AnimationIndex::SPECIAL_SKILL);
  }
  if (!isReleaseCamera && _runStateTime > cameraReleaseTime) ReleaseCamera();
  _runStateTime += engine::Time::deltaTime();
}

void SpecialSkillStateBase::ReleaseSkills() {
  // With a delay, each call releases one skill and moves the next release on: activeTime 1 and a
  // delay of 0.3 give releases after 1.0, 1.3 and 1.6 s. The flag is set once the list is empty,
  // which stops further calls.
  if (stateData.activeDelayTime > 0) {
    activeProjectileTime += stateData.activeDelayTime;
    if (!skillList.empty()) {
      // A skill that is already gone still uses up its turn and its delay.
      if (LaunchedSkill* skill = skillList.front().Get()) skill->OnActiveSkill(true);
      skillList.erase(skillList.begin());
    }
    isActivedSkill = skillList.empty();
  } else {
    isActivedSkill = true;
    // The list is kept here, so ExitState has to tell released skills from waiting ones by
    // IsActivedSkill.
    for (const engine::InterfaceRef<LaunchedSkill>& ref : skillList) {
      if (LaunchedSkill* skill = ref.Get()) skill->OnActiveSkill(true);
    }
  }
}

void SpecialSkillStateBase::ReleaseCamera() {
  isReleaseCamera = true;
  _fighter->PauseGame(false);
  _fighter->Battle().ShowAll();
}

void SpecialSkillStateBase::SpawnProjectile(int index) {
  const Projectile& entry = stateData.projectile[static_cast<std::size_t>(index)];
  if (isNeedActiveSkill) {
    // Placed as the body faces; the skill aims itself when it is released.
    const engine::Vector3 facing{_fighter->isFacingRight ? 1.0f : -1.0f, 0, 0};
    engine::Transform* instance = SpawnPointed(*_fighter, entry.prefab, entry.offset, facing);
    if (LaunchedSkill* skill = SkillOn(instance)) {
      // Once the release is complete the flag is true, so a skill placed later is initialised with
      // true, as in the unheld case.
      skill->InitSkill(_fighter, isActivedSkill);
      skillList.emplace_back(skill);
    }
    return;
  }
  engine::Transform* instance =
      SpawnPointed(*_fighter, entry.prefab, entry.offset, _fighter->GetOpDirection());
  // A skill launched at once is not put in skillList, so leaving the state does not touch it.
  if (LaunchedSkill* skill = SkillOn(instance)) skill->InitSkill(_fighter, true);
}

void SpecialSkillStateBase::SpawnEffect(int index) {
  const ParticleEffect& entry = stateData.prepareFx[static_cast<std::size_t>(index)];
  SpawnPointed(*_fighter, entry.prefab, entry.offset, _fighter->GetOpDirection());
}

void SpecialSkillStateBase::ExitState() {
  if (isNeedActiveSkill) {
    for (const engine::InterfaceRef<LaunchedSkill>& ref : skillList) {
      LaunchedSkill* skill = ref.Get();
      // Skills that have been released, or that now belong to another owner, are left alone.
      if (skill != nullptr && skill->SkillOwner() == _fighter && !skill->IsActivedSkill())
        skill->GetDestroy();
    }
  }
  skillList.clear();
  // If the state ends before cameraReleaseTime, the timeline never gets to end the freeze, so it
  // is ended here.
  if (!isReleaseCamera) ReleaseCamera();
}

PlayerSpecialSkillState::PlayerSpecialSkillState(PlayerControl* parent)
    : FighterState(StateID::SPECIAL_KI_SKILL_STATE, parent) {}

void PlayerSpecialSkillState::CheckNextState() {
  if (IsOver()) _parent->ChangeState(StateID::IDLE_STATE);
}

NPCSpecialSkillState::NPCSpecialSkillState(NpcControl* parent)
    : FighterState(StateID::SPECIAL_KI_SKILL_STATE, parent) {}

void NPCSpecialSkillState::CheckNextState() {
  if (!IsOver()) return;
  _parent->AskBrain(&BotHooks::EndSpecialSkillThinking);
}
