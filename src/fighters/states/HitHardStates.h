#pragma once
// Knocked away by a hard hit.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerHitHardState : public FighterState<PlayerControl> {
 public:
  explicit PlayerHitHardState(PlayerControl* parent);
};

class NPCHitHardState : public FighterState<NpcControl> {
 public:
  explicit NPCHitHardState(NpcControl* parent);
};
