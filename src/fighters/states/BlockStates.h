#pragma once
// Blocking. The hit resolution decides what a block stops (NORMAL and HARD hits do no damage to a
// blocking fighter) and reports each blocked hit through RefreshState; the state only holds the
// pose and the guard shield, turns to the attacker and decides when to let go: the player when the
// block button is released, the bot when its block time has run out.

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The block of both fighters.
class BlockStateBase : public SharedFighterState {
 public:
  // Plays the block sound and "Block" and raises the guard shield in the form's ki colour (the
  // parameter is ignored).
  void EnterState(const StateParamPtr& runData) override;
  // A hit was blocked: turn to the attacker (also on the ground); the shield flares.
  void RefreshState(const StateParamPtr& reloadData) override;
  // Whatever ends the block (release, a blow through it, a reply, the fight's end) drops the
  // shield.
  void ExitState() override;

 protected:
  BlockStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
};

class PlayerBlockState : public FighterState<PlayerControl, BlockStateBase> {
 public:
  explicit PlayerBlockState(PlayerControl* parent);
  // Idle in the first frame the block button is up; no time limit, no cost.
  void CheckNextState() override;
};

class NPCBlockState : public FighterState<NpcControl, BlockStateBase> {
 public:
  explicit NPCBlockState(NpcControl* parent);
  // The shared entry; blocks for the longer of what a cut-short block left and the brain's
  // blockTime.
  void EnterState(const StateParamPtr& runData) override;
  // The shared reaction, then the brain decides; the block time can only grow to the brain's.
  void RefreshState(const StateParamPtr& reloadData) override;
  // Counts the block time down.
  void ExcuseState() override;
  // Once the block time is below 0: the task ends and the bot goes idle.
  void CheckNextState() override;

  float blockTime = 0;  // seconds of blocking left

 private:
  void LengthenToBrainsTime();
};
