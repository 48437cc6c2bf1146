#pragma once
// The normal ki skill (ki blast).
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/NotYetAvailableState.h"

class PlayerControl;
class NpcControl;

class PlayerNormalSkillState : public FighterState<PlayerControl, PlayerNotYetAvailableState> {
 public:
  explicit PlayerNormalSkillState(PlayerControl* parent);
};

class NPCNormalMoveState : public FighterState<NpcControl, NPCNotYetAvailableState> {
 public:
  explicit NPCNormalMoveState(NpcControl* parent);
};
