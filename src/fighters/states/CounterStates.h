#pragma once
// The counter stance.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerCounterState : public FighterState<PlayerControl> {
 public:
  explicit PlayerCounterState(PlayerControl* parent);
};

class NPCCounterState : public FighterState<NpcControl> {
 public:
  explicit NPCCounterState(NpcControl* parent);
};
