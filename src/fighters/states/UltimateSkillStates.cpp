#include "fighters/states/UltimateSkillStates.h"

#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

PlayerUltimateSkillState::PlayerUltimateSkillState(PlayerControl* parent)
    : FighterState(StateID::ULTIMATE_KI_SKILL_STATE, parent) {}

NPCUltimateMoveState::NPCUltimateMoveState(NpcControl* parent)
    : FighterState(StateID::ULTIMATE_KI_SKILL_STATE, parent) {}
