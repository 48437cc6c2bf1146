#pragma once
// Charging ki.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerChargeEnergyState : public FighterState<PlayerControl> {
 public:
  explicit PlayerChargeEnergyState(PlayerControl* parent);
};

class NPCChargeEnergyState : public FighterState<NpcControl> {
 public:
  explicit NPCChargeEnergyState(NpcControl* parent);
};
