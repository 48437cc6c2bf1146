#pragma once
// One step of the four-step combo; one class serves the four combo ids.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerAtkComboState : public FighterState<PlayerControl> {
 public:
  PlayerAtkComboState(StateID id, PlayerControl* parent);
};

class NPCAtkComboState : public FighterState<NpcControl> {
 public:
  NPCAtkComboState(StateID id, NpcControl* parent);
};
