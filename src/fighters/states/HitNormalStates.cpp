#include "fighters/states/HitNormalStates.h"

PlayerHitNormalState::PlayerHitNormalState(PlayerControl* parent)
    : FighterState(StateID::HIT_NORMAL_STATE, parent) {}

NPCHitNormalState::NPCHitNormalState(NpcControl* parent) : FighterState(StateID::HIT_NORMAL_STATE, parent) {}
