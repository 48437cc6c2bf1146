#pragma once
// The special skill: KI spent, the battle frozen around the caster with the camera close on it,
// "Special_Skill_Charge" with its preparation effects, the technique objects placed at their
// times and, when the record says so, released later (one by one, activeDelayTime apart, or all
// at once). The freeze ends 0.2 s before the charge does; at chargeEnergyTime "Special_Skill"
// plays. Leaving early removes the objects still waiting; released ones fly on.

#include <vector>

#include "engine/core/InterfaceRef.h"
#include "fighters/ActionRecords.h"
#include "fighters/LaunchedSkill.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class SpecialSkillStateBase : public SharedFighterState {
 public:
  // The form's specialSkillData; its templates registered with the pool.
  void LoadConfigData() override;
  bool CanEnterState() override;
  void EnterState(const StateParamPtr& runData) override;
  void ExcuseState() override;
  // Removes what still waits and releases the freeze and the camera if still held.
  void ExitState() override;

  void AddPrefabs();
  void SpawnProjectile(int index);
  void SpawnEffect(int index);

  float _runStateTime = 0;
  SpecialSkillData stateData;
  int spawnProjectileIndex = 0;
  int spawnFxIndex = 0;
  bool isActivedSkill = false;     // every held skill has been released
  bool isNeedActiveSkill = false;  // skills are placed first and released later
  bool isChargeEnergyDone = false;
  bool isReleaseCamera = false;  // the freeze and the close-up have ended
  float cameraReleaseTime = 0;
  float activeProjectileTime = 0;                              // when the next release happens
  std::vector<engine::InterfaceRef<LaunchedSkill>> skillList;  // placed, not yet released

 protected:
  SpecialSkillStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
  bool IsOver() const { return _runStateTime > stateData.endTime; }

 private:
  void ReleaseSkills();
  void ReleaseCamera();
};

class PlayerSpecialSkillState : public FighterState<PlayerControl, SpecialSkillStateBase> {
 public:
  explicit PlayerSpecialSkillState(PlayerControl* parent);
  void CheckNextState() override;
};

class NPCSpecialSkillState : public FighterState<NpcControl, SpecialSkillStateBase> {
 public:
  explicit NPCSpecialSkillState(NpcControl* parent);
  void CheckNextState() override;
};
