#include "fighters/states/PowerUpStates.h"

#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

PlayerPowerUpState::PlayerPowerUpState(PlayerControl* parent)
    : FighterState(StateID::POWER_UP_STATE, parent) {}

NPCPowerUpState::NPCPowerUpState(NpcControl* parent) : FighterState(StateID::POWER_UP_STATE, parent) {}
