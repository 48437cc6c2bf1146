#include "fighters/states/TransformStates.h"

#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

PlayerTransformState::PlayerTransformState(PlayerControl* parent)
    : FighterState(StateID::TRANSFORM_STATE, parent) {}

NPCTransformState::NPCTransformState(NpcControl* parent) : FighterState(StateID::TRANSFORM_STATE, parent) {}
