#include "fighters/states/PowerUpStates.h"

PlayerPowerUpState::PlayerPowerUpState(PlayerControl* parent)
    : FighterState(StateID::POWER_UP_STATE, parent) {}

NPCPowerUpState::NPCPowerUpState(NpcControl* parent) : FighterState(StateID::POWER_UP_STATE, parent) {}
