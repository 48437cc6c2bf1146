#pragma once
// The ultimate ki skill (beam).
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/NotYetAvailableState.h"

class PlayerControl;
class NpcControl;

class PlayerUltimateSkillState : public FighterState<PlayerControl, PlayerNotYetAvailableState> {
 public:
  explicit PlayerUltimateSkillState(PlayerControl* parent);
};

class NPCUltimateMoveState : public FighterState<NpcControl, NPCNotYetAvailableState> {
 public:
  explicit NPCUltimateMoveState(NpcControl* parent);
};
