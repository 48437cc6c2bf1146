#pragma once
// The strong attack, entered from a push move whose rush reached the opponent. Its animation
// selects each swing's hit with SetHitDataAndRefresh, and every such refresh re-aims the short
// lunge at the opponent and restarts the state's clock: the attack ends endAtkTime after its last
// swing. Both twins share the attack; at its end the player goes idle, the bot asks its brain.

#include "engine/core/Math.h"
#include "fighters/ActionRecords.h"
#include "fighters/HitData.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The strong attack of both fighters.
class AtkStrongStateBase : public SharedFighterState {
 public:
  // The form's superMoveData and the battle's WEAK_ATTACK push profile for the lunge.
  void LoadConfigData() override;
  // Plays "Atk_Strong" and its sound and starts the lunge along the attack direction (the
  // parameter is ignored).
  void EnterState(const StateParamPtr& runData) override;
  // A new swing (any parameter): the lunge restarts, re-aimed at the opponent, and so does the
  // state's clock.
  void RefreshState(const StateParamPtr& reloadData) override;
  // The lunge until pushTime, then the frame's time.
  void ExcuseState() override;

  float _runStateTime = 0;               // seconds since the entry or the last swing
  SuperMoveData stateData;               // the form's record
  PushData movePushData;                 // the lunge
  float _moveSpeed = 0;                  // current lunge speed, world units per second
  engine::Vector2 _moveDirection{0, 0};  // lunge direction

 protected:
  AtkStrongStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

  bool IsOver() const { return _runStateTime > stateData.endAtkTime; }

 private:
  void StartLunge();
};

class PlayerAtkStrongState : public FighterState<PlayerControl, AtkStrongStateBase> {
 public:
  explicit PlayerAtkStrongState(PlayerControl* parent);
  // Idle once endAtkTime has passed since the entry or the last swing.
  void CheckNextState() override;
};

class NPCAtkStrongState : public FighterState<NpcControl, AtkStrongStateBase> {
 public:
  explicit NPCAtkStrongState(NpcControl* parent);
  // Once endAtkTime has passed, the brain decides (every frame until it leaves).
  void CheckNextState() override;
};
