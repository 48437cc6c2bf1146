#pragma once
// The defeat.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerDeadState : public FighterState<PlayerControl> {
 public:
  explicit PlayerDeadState(PlayerControl* parent);
};

class NPCDeadState : public FighterState<NpcControl> {
 public:
  explicit NPCDeadState(NpcControl* parent);
};
