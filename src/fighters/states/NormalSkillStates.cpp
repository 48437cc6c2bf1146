#include "fighters/states/NormalSkillStates.h"

#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

PlayerNormalSkillState::PlayerNormalSkillState(PlayerControl* parent)
    : FighterState(StateID::NORMAL_KI_SKILL_STATE, parent) {}

NPCNormalMoveState::NPCNormalMoveState(NpcControl* parent)
    : FighterState(StateID::NORMAL_KI_SKILL_STATE, parent) {}
