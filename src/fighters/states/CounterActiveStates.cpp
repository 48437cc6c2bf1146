#include "fighters/states/CounterActiveStates.h"

PlayerCounterActiveState::PlayerCounterActiveState(PlayerControl* parent)
    : FighterState(StateID::COUNTER_ACTIVE_STATE, parent) {}

NPCCounterActiveState::NPCCounterActiveState(NpcControl* parent)
    : FighterState(StateID::COUNTER_ACTIVE_STATE, parent) {}
