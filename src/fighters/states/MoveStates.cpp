#include "fighters/states/MoveStates.h"

PlayerMoveState::PlayerMoveState(PlayerControl* parent) : FighterState(StateID::MOVE_STATE, parent) {}

NPCMoveState::NPCMoveState(NpcControl* parent) : FighterState(StateID::MOVE_STATE, parent) {}
