#include "fighters/states/HitHardStates.h"

PlayerHitHardState::PlayerHitHardState(PlayerControl* parent)
    : FighterState(StateID::HIT_HARD_STATE, parent) {}

NPCHitHardState::NPCHitHardState(NpcControl* parent) : FighterState(StateID::HIT_HARD_STATE, parent) {}
