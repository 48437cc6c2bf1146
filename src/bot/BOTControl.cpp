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

// ---- Task control (the decisions below fill in with the bot's tuning)

void BOTControl::EndCurrentTask() {
  currentTask = TaskIndex::None;
  if (NpcControl* fighter = _parent.Get()) fighter->ChangeState(StateID::IDLE_STATE);
}

void BOTControl::ForceChangeTask(TaskIndex _taskIndex) {
  currentTask = _taskIndex;
  if (NpcControl* fighter = _parent.Get()) fighter->ChangeState(StateID::IDLE_STATE);
}

void BOTControl::ForceStopTask() {
  currentTask = TaskIndex::None;
  isChangingState = false;
}

void BOTControl::CompleteTask() {
  currentTask = TaskIndex::None;
}

float BOTControl::GetOpDistance() const {
  const NpcControl* fighter = _parent.Get();
  if (fighter == nullptr || fighter->opponent.Get() == nullptr) return 0;
  return glm::length(fighter->opponent->transform()->position() - fighter->transform()->position());
}

TaskIndex BOTControl::ChooseMeleeTask() {
  return TaskIndex::WantToAtk;
}
void BOTControl::GetNewTask() {}
void BOTControl::ExecuteState(StateID /*nextState*/, StateParamPtr /*param*/, float /*delay*/) {}
void BOTControl::IdleStateThinking() {}
void BOTControl::MoveStateThinking() {}
void BOTControl::ChargeEnergyStateThinking(bool /*isMaxKi*/) {}
void BOTControl::BlockStateThinking() {}
void BOTControl::AtkComboThinking(StateID /*nextComboState*/, const AtkStateData& /*stateData*/,
                                  bool /*isHitOp*/, bool /*isHitBlock*/) {}
void BOTControl::EndAtkComboThinking(bool /*isHitOp*/) {}
void BOTControl::EndAtkStrongThinging() {}
void BOTControl::DashAtkThinging() {}
void BOTControl::NormalMoveThinging() {}
void BOTControl::EndSpecialSkillThinking() {}
void BOTControl::EndUltimateSkillThinking() {}
void BOTControl::EndPowerUpThinging() {}
void BOTControl::EndTransformThinging() {}
