#pragma once
// Standing or floating still, waiting for the next decision.
// Player variant (decisions from input) and bot variant (decisions from the bot).

#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

class PlayerIdleState : public FighterState<PlayerControl> {
 public:
  explicit PlayerIdleState(PlayerControl* parent);
  // Stands the fighter idle.
  void EnterState(const StateParamPtr& runData) override;
};

class NPCIdleState : public FighterState<NpcControl> {
 public:
  explicit NPCIdleState(NpcControl* parent);
  // Stands the fighter idle.
  void EnterState(const StateParamPtr& runData) override;
};
