#pragma once
// Powering up to the next level.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerPowerUpState : public FighterState<PlayerControl> {
 public:
  explicit PlayerPowerUpState(PlayerControl* parent);
};

class NPCPowerUpState : public FighterState<NpcControl> {
 public:
  explicit NPCPowerUpState(NpcControl* parent);
};
