#include "fighters/states/AtkComboStates.h"

PlayerAtkComboState::PlayerAtkComboState(StateID id, PlayerControl* parent) : FighterState(id, parent) {}

NPCAtkComboState::NPCAtkComboState(StateID id, NpcControl* parent) : FighterState(id, parent) {}
