#include "fighters/states/DashAtkStates.h"

PlayerDashAtkState::PlayerDashAtkState(PlayerControl* parent)
    : FighterState(StateID::DASH_ATTACK_STATE, parent) {}

NPCDashAtkState::NPCDashAtkState(NpcControl* parent) : FighterState(StateID::DASH_ATTACK_STATE, parent) {}
