#pragma once
// Powering up to the next level.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/NotYetAvailableState.h"

class PlayerControl;
class NpcControl;

class PlayerPowerUpState : public FighterState<PlayerControl, PlayerNotYetAvailableState> {
 public:
  explicit PlayerPowerUpState(PlayerControl* parent);
};

class NPCPowerUpState : public FighterState<NpcControl, NPCNotYetAvailableState> {
 public:
  explicit NPCPowerUpState(NpcControl* parent);
};
