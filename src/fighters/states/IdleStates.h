#pragma once
// Standing or floating still, turned towards the opponent, waiting for the next decision.
// Both twins share the idle work; the player decides from the input record, the bot asks its
// brain.

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The idle work of both fighters.
class IdleStateBase : public SharedFighterState {
 public:
  // Plays "Idle".
  void EnterState(const StateParamPtr& runData) override;
  // Turns to the opponent (tilted towards it in the air).
  void ExcuseState() override;

 protected:
  IdleStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
};

class PlayerIdleState : public FighterState<PlayerControl, IdleStateBase> {
 public:
  explicit PlayerIdleState(PlayerControl* parent);
  // The first pressed button of the input record decides, even when its state refuses entry.
  void CheckNextState() override;
};

class NPCIdleState : public FighterState<NpcControl, IdleStateBase> {
 public:
  explicit NPCIdleState(NpcControl* parent);
  // The bot's idle decision (it changes state itself).
  void CheckNextState() override;
  void ExitState() override {}
};

// The player's button decisions from idle (`moving` false) or from the move state (`moving`
// true). Both read block, charge, ki and attack first; idle then starts a move on an off-centre
// stick before looking at the teleport button, the move state reads the teleport button first and
// then goes idle on a centred stick; special and transform come last. The first match decides the
// frame even when the state it asks for refuses entry.
void DecidePlayerLocomotion(PlayerControl& player, bool moving);

// The teleport button: a dash in a random direction that hands over to the dash attack when that
// may be entered (only the queue state is set; the queue parameter is left as it is), else the
// counter stance.
void StartPlayerTeleport(PlayerControl& player);
