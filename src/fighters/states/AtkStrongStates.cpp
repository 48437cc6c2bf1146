#include "fighters/states/AtkStrongStates.h"

PlayerAtkStrongState::PlayerAtkStrongState(PlayerControl* parent)
    : FighterState(StateID::ATTACK_STRONG_STATE, parent) {}

NPCAtkStrongState::NPCAtkStrongState(NpcControl* parent)
    : FighterState(StateID::ATTACK_STRONG_STATE, parent) {}
