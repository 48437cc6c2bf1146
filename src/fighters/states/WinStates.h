#pragma once
// The victory.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerWinState : public FighterState<PlayerControl> {
 public:
  explicit PlayerWinState(PlayerControl* parent);
};

class NPCWinState : public FighterState<NpcControl> {
 public:
  explicit NPCWinState(NpcControl* parent);
};
