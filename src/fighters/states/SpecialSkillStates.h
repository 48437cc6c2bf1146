#pragma once
// The special skill.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/NotYetAvailableState.h"

class PlayerControl;
class NpcControl;

class PlayerSpecialSkillState : public FighterState<PlayerControl, PlayerNotYetAvailableState> {
 public:
  explicit PlayerSpecialSkillState(PlayerControl* parent);
};

class NPCSpecialSkillState : public FighterState<NpcControl, NPCNotYetAvailableState> {
 public:
  explicit NPCSpecialSkillState(NpcControl* parent);
};
