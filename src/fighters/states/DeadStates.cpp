#include "fighters/states/DeadStates.h"

PlayerDeadState::PlayerDeadState(PlayerControl* parent) : FighterState(StateID::DEAD_STATE, parent) {}

NPCDeadState::NPCDeadState(NpcControl* parent) : FighterState(StateID::DEAD_STATE, parent) {}
