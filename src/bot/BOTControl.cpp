#include "bot/BOTControl.h"

#include "fighters/NpcControl.h"
#include "flow/GameManager.h"

void BOTControl::InitData(NpcControl* parent) {
  _parent = engine::Ref<NpcControl>(parent);
  _mTrans = engine::Ref<engine::Transform>(parent != nullptr ? parent->transform() : nullptr);
  currentTask = TaskIndex::None;
  _isTranningMode = GameManager::I()->gameMode == GameMode::TRANING;
}

BOTControl::ALERT BOTControl::AlertFor(StateID stateID) {
  switch (stateID) {
    case StateID::COUNTER_STATE:
      return COUNTER;
    case StateID::ATTACK_COMBO_0_STATE:
    case StateID::ATTACK_COMBO_1_STATE:
    case StateID::ATTACK_COMBO_2_STATE:
    case StateID::ATTACK_COMBO_3_STATE:
      return ATTACK_NORMAL;
    case StateID::ATTACK_STRONG_STATE:
      return ATTACK_STRONG;
    case StateID::NORMAL_KI_SKILL_STATE:
      return NORMAL_SKILL;
    case StateID::ULTIMATE_KI_SKILL_STATE:
      return ULTIMATE_SKILL;
    case StateID::SPECIAL_KI_SKILL_STATE:
      return SPECIAL_SKILL;
    default:
      return NONE;
  }
}

void BOTControl::Alert(StateID stateID) {
  const ALERT flag = AlertFor(stateID);
  if (flag != NONE) alertFlag |= flag;
}
