#pragma once
// Blocking.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerBlockState : public FighterState<PlayerControl> {
 public:
  explicit PlayerBlockState(PlayerControl* parent);
};

class NPCBlockState : public FighterState<NpcControl> {
 public:
  explicit NPCBlockState(NpcControl* parent);
};
