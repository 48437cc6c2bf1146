#include "fighters/states/SpecialSkillStates.h"

#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

PlayerSpecialSkillState::PlayerSpecialSkillState(PlayerControl* parent)
    : FighterState(StateID::SPECIAL_KI_SKILL_STATE, parent) {}

NPCSpecialSkillState::NPCSpecialSkillState(NpcControl* parent)
    : FighterState(StateID::SPECIAL_KI_SKILL_STATE, parent) {}
