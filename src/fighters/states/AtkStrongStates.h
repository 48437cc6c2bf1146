#pragma once
// The strong attack.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerAtkStrongState : public FighterState<PlayerControl> {
 public:
  explicit PlayerAtkStrongState(PlayerControl* parent);
};

class NPCAtkStrongState : public FighterState<NpcControl> {
 public:
  explicit NPCAtkStrongState(NpcControl* parent);
};
