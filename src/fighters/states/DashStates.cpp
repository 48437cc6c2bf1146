#include "fighters/states/DashStates.h"

PlayerDashState::PlayerDashState(PlayerControl* parent) : FighterState(StateID::DASH_STATE, parent) {}

NPCDashState::NPCDashState(NpcControl* parent) : FighterState(StateID::DASH_STATE, parent) {}
