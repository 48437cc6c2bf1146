#pragma once
// A push move: a short run-in driven by a push profile.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerPushMoveState : public FighterState<PlayerControl> {
 public:
  explicit PlayerPushMoveState(PlayerControl* parent);
};

class NPCPushMoveState : public FighterState<NpcControl> {
 public:
  explicit NPCPushMoveState(NpcControl* parent);
};
