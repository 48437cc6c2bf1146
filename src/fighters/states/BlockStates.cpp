#include "fighters/states/BlockStates.h"

PlayerBlockState::PlayerBlockState(PlayerControl* parent) : FighterState(StateID::BLOCK_STATE, parent) {}

NPCBlockState::NPCBlockState(NpcControl* parent) : FighterState(StateID::BLOCK_STATE, parent) {}
