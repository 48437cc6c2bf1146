#include "fighters/states/ChargeEnergyStates.h"

PlayerChargeEnergyState::PlayerChargeEnergyState(PlayerControl* parent)
    : FighterState(StateID::CHARGE_KI_STATE, parent) {}

NPCChargeEnergyState::NPCChargeEnergyState(NpcControl* parent)
    : FighterState(StateID::CHARGE_KI_STATE, parent) {}
