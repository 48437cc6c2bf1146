#include "fighters/states/CounterStates.h"

PlayerCounterState::PlayerCounterState(PlayerControl* parent)
    : FighterState(StateID::COUNTER_STATE, parent) {}

NPCCounterState::NPCCounterState(NpcControl* parent) : FighterState(StateID::COUNTER_STATE, parent) {}
