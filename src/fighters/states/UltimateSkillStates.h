#pragma once
// The ultimate skill, a beam. KI spent, the aim fixed on entry, the battle frozen around the
// caster with the camera close on it until 0.2 s before the charge ends; at chargeEnergyTime
// "Ultimate_Skill" plays and the kept preparation effects vanish; at the projectile's time the
// beam is launched with a short shake. The state ends at endTime, or, once the beam has locked
// with another, when the beam reports how the struggle ended. Leaving always removes the beam.

#include <vector>

#include "engine/core/InterfaceRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "fighters/ActionRecords.h"
#include "fighters/LaunchedSkill.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class UltimateSkillStateBase : public SharedFighterState {
 public:
  void LoadConfigData() override;
  bool CanEnterState() override;
  void EnterState(const StateParamPtr& runData) override;
  // The beam's news (an UltimateSkillStateParam): lost the struggle → the losing hit on itself;
  // finished → idle; a struggle began → wait for its outcome.
  void RefreshState(const StateParamPtr& reloadData) override;
  void ExcuseState() override;
  void ExitState() override;

  void AddPrefabs();
  void SpawnPrepareEffect(int index);
  void SpawnProjectile();

  float _runStateTime = 0;
  UltimateMoveData stateData;
  std::vector<engine::Ref<engine::Transform>> prepareFxSpawn;  // removed at the release or on exit
  bool isChargeEnd = false;
  bool isSpawnProjectile = false;
  int spawnPrepareFxIndex = 0;
  bool isReleaseCamera = false;
  float cameraReleaseTime = 0;
  engine::Vector3 m_AtkDirection{0, 0, 0};  // the aim, fixed on entry
  bool m_IsHitOtherUltimate = false;        // the beam is locked in a struggle
  engine::InterfaceRef<LaunchedSkill> m_UltimateSkill;

 protected:
  UltimateSkillStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
  // endTime has passed and no struggle holds the state.
  bool IsOver() const { return !m_IsHitOtherUltimate && _runStateTime > stateData.endTime; }
  // The bot's task ends with the state.
  virtual void OnExit() {}

 private:
  void RemovePrepareEffects();
  void ReleaseCamera();
};

class PlayerUltimateSkillState : public FighterState<PlayerControl, UltimateSkillStateBase> {
 public:
  explicit PlayerUltimateSkillState(PlayerControl* parent);
  void CheckNextState() override;
};

class NPCUltimateMoveState : public FighterState<NpcControl, UltimateSkillStateBase> {
 public:
  explicit NPCUltimateMoveState(NpcControl* parent);
  void CheckNextState() override;

 protected:
  void OnExit() override;
};
