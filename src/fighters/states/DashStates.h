#pragma once
// The dash (teleport).
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerDashState : public FighterState<PlayerControl> {
 public:
  explicit PlayerDashState(PlayerControl* parent);
};

class NPCDashState : public FighterState<NpcControl> {
 public:
  explicit NPCDashState(NpcControl* parent);
};
