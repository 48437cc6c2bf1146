#include "fighters/states/PushMoveStates.h"

PlayerPushMoveState::PlayerPushMoveState(PlayerControl* parent)
    : FighterState(StateID::PUSH_MOVE_STATE, parent) {}

NPCPushMoveState::NPCPushMoveState(NpcControl* parent) : FighterState(StateID::PUSH_MOVE_STATE, parent) {}
