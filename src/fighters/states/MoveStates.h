#pragma once
// Flying around the stage.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerMoveState : public FighterState<PlayerControl> {
 public:
  explicit PlayerMoveState(PlayerControl* parent);
};

class NPCMoveState : public FighterState<NpcControl> {
 public:
  explicit NPCMoveState(NpcControl* parent);
};
