#pragma once
// The normal ki blast: KI spent on entry, the muzzle effect and the blast spawned at their times,
// aimed at where the opponent is at the moment of firing. The hands alternate from one blast to
// the next. Both twins share the blast; at endTime the player goes idle, the bot asks its brain
// (every frame until it leaves).

#include "fighters/ActionRecords.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class NormalSkillStateBase : public SharedFighterState {
 public:
  // The form's normalMoveData; its blast and muzzle templates registered with the pool.
  void LoadConfigData() override;
  // Enough KI for the blast.
  bool CanEnterState() override;
  void EnterState(const StateParamPtr& runData) override;
  void ExcuseState() override;
  // The other hand fires next.
  void ExitState() override;

  void SpawnParticleFX();
  void SpawnProjectile();

  bool isLeftHand = true;  // "Normal_Skill_0" when true, "Normal_Skill_1" when false
  float _runStateTime = 0;
  NormalMoveData stateData;
  bool isSpawnParticle = false;
  bool isSpawnProjectile = false;

 protected:
  NormalSkillStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
  bool IsOver() const { return _runStateTime > stateData.endTime; }
};

class PlayerNormalSkillState : public FighterState<PlayerControl, NormalSkillStateBase> {
 public:
  explicit PlayerNormalSkillState(PlayerControl* parent);
  void CheckNextState() override;
};

class NPCNormalMoveState : public FighterState<NpcControl, NormalSkillStateBase> {
 public:
  explicit NPCNormalMoveState(NpcControl* parent);
  void CheckNextState() override;
};
