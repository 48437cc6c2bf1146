#pragma once
// The stagger after a normal hit.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerHitNormalState : public FighterState<PlayerControl> {
 public:
  explicit PlayerHitNormalState(PlayerControl* parent);
};

class NPCHitNormalState : public FighterState<NpcControl> {
 public:
  explicit NPCHitNormalState(NpcControl* parent);
};
