#pragma once
// The stagger after a normal hit: the fighter is pushed away along the hit's direction, slowing
// down, and stands idle again once the hit's stun time has passed. A new hit during the stagger
// restarts it. Drawn behind the opponent while it lasts.
// Player variant and bot variant (the bot drops its task when struck and forgets it on recovery).

#include "engine/core/Math.h"
#include "fighters/states/HitReactionState.h"

class HitNormalStateBase : public HitReactionStateBase {
 public:
  // With a HitSatetParam: takes its hit (the push profile of the hit's pushType, its direction).
  // Without one: keeps the last hit and pushes straight away from the opponent. Both face the
  // opponent, play the hit's reaction and restart the push and the stun clock.
  void EnterState(const StateParamPtr& runData) override;
  void RefreshState(const StateParamPtr& reloadData) override;
  // Moves the fighter while the push lasts.
  void ExcuseState() override;
  void ExitState() override { Rest(); }

  engine::Vector3 hitDirection{0, 0, 0};  // knock-back direction (unit)

 protected:
  using HitReactionStateBase::HitReactionStateBase;

 private:
  void TakeHit(const StateParamPtr& param);
};

class PlayerHitNormalState : public PlayerHitReaction<HitNormalStateBase> {
 public:
  explicit PlayerHitNormalState(PlayerControl* parent);
};

class NPCHitNormalState : public NPCHitReaction<HitNormalStateBase> {
 public:
  explicit NPCHitNormalState(NpcControl* parent);
};
