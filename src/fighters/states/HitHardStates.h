#pragma once
// Knocked away by a hard hit: the fighter flies straight away from the opponent with an
// after-image trail, rebounds off the stage's sides and ceiling, is knocked down when it reaches
// the ground, and stands idle again once the hit's stun time has passed. While it flies the
// opponent may follow up with dash attacks (canBeDashAtk). Drawn behind the opponent.
// Player variant and bot variant (the bot drops its task when struck and forgets it on recovery).

#include "engine/core/Math.h"
#include "fighters/states/HitReactionState.h"

class HitHardStateBase : public HitReactionStateBase {
 public:
  // With a HitSatetParam: takes its hit and push profile (without one, keeps the last). Faces the
  // opponent, starts the flight away from it (bent by the hit's pushDirection) and the stun clock.
  void EnterState(const StateParamPtr& runData) override;
  // Hit hard again in flight: the same restart, the flight straight away from the opponent.
  void RefreshState(const StateParamPtr& reloadData) override;
  // The flight while the push lasts: rebounds, knock-down on landing, slowing down.
  void ExcuseState() override;
  void ExitState() override;

  engine::Vector2 hitDirection{0, 0};  // flight direction (unit)

 protected:
  using HitReactionStateBase::HitReactionStateBase;
};

class PlayerHitHardState : public PlayerHitReaction<HitHardStateBase> {
 public:
  explicit PlayerHitHardState(PlayerControl* parent);
};

class NPCHitHardState : public NPCHitReaction<HitHardStateBase> {
 public:
  explicit NPCHitHardState(NpcControl* parent);
};
