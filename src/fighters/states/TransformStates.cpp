#include "fighters/states/TransformStates.h"

PlayerTransformState::PlayerTransformState(PlayerControl* parent)
    : FighterState(StateID::TRANSFORM_STATE, parent) {}

NPCTransformState::NPCTransformState(NpcControl* parent) : FighterState(StateID::TRANSFORM_STATE, parent) {}
