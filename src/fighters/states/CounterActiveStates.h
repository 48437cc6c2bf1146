#pragma once
// The counter strike after a successful counter.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerCounterActiveState : public FighterState<PlayerControl> {
 public:
  explicit PlayerCounterActiveState(PlayerControl* parent);
};

class NPCCounterActiveState : public FighterState<NpcControl> {
 public:
  explicit NPCCounterActiveState(NpcControl* parent);
};
