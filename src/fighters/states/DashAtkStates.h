#pragma once
// The dash attack.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerDashAtkState : public FighterState<PlayerControl> {
 public:
  explicit PlayerDashAtkState(PlayerControl* parent);
};

class NPCDashAtkState : public FighterState<NpcControl> {
 public:
  explicit NPCDashAtkState(NpcControl* parent);
};
