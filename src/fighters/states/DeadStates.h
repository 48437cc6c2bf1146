#pragma once
// The defeat: a fighter beaten on the ground lies down at once; one beaten in the air is flung
// away from the opponent and falls until it lands. Either way, once it lies on the ground the battle
// is told (BattleHost::DefeatedOneLanded) so the end of the fight can go on. No transitions.
// Player variant and bot variant (they behave the same).

#include "engine/core/Math.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class DeadStateBase : public SharedFighterState {
 public:
  void EnterState(const StateParamPtr& runData) override;
  // The fall while airborne, then the landing (once).
  void ExcuseState() override;

  static constexpr float kFlingSpeed = 500.0f;  // world units per second, away from the opponent
  float gravity = 900.0f;                       // world units per second squared
  float friction = 300.0f;                      // horizontal slow-down, world units per second squared
  engine::Vector2 _velocity{0, 0};              // world units per second
  // The fighter has come to rest on the ground (and the HUD was told).
  bool startShowDeadOne = false;

 protected:
  DeadStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}

 private:
  void LieDown();
};

class PlayerDeadState : public FighterState<PlayerControl, DeadStateBase> {
 public:
  explicit PlayerDeadState(PlayerControl* parent);
};

class NPCDeadState : public FighterState<NpcControl, DeadStateBase> {
 public:
  explicit NPCDeadState(NpcControl* parent);
};
