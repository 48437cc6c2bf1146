#include "fighters/states/IdleStates.h"

#include "battle/AnimationIndex.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

PlayerIdleState::PlayerIdleState(PlayerControl* parent) : FighterState(StateID::IDLE_STATE, parent) {}

void PlayerIdleState::EnterState(const StateParamPtr& /*runData*/) {
  _parent->PlayAnimation(AnimationIndex::IDLE);
}

NPCIdleState::NPCIdleState(NpcControl* parent) : FighterState(StateID::IDLE_STATE, parent) {}

void NPCIdleState::EnterState(const StateParamPtr& /*runData*/) {
  _parent->PlayAnimation(AnimationIndex::IDLE);
}
