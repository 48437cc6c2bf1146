#include "fighters/states/WinStates.h"

PlayerWinState::PlayerWinState(PlayerControl* parent) : FighterState(StateID::WIN_STATE, parent) {}

NPCWinState::NPCWinState(NpcControl* parent) : FighterState(StateID::WIN_STATE, parent) {}
