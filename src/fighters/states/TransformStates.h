#pragma once
// Transforming into the next form.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/NotYetAvailableState.h"

class PlayerControl;
class NpcControl;

class PlayerTransformState : public FighterState<PlayerControl, PlayerNotYetAvailableState> {
 public:
  explicit PlayerTransformState(PlayerControl* parent);
};

class NPCTransformState : public FighterState<NpcControl, NPCNotYetAvailableState> {
 public:
  explicit NPCTransformState(NpcControl* parent);
};
