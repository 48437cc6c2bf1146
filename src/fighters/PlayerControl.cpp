/*
 * Runs the player's side of a battle: samples the input, lets the current state act on it, and
 * keeps the transform and special buttons in step with the form. The input record is refilled at
 * the start of each update, so the states read the values of the current frame. LoadLevelPower
 * sets the starting stats and buttons, and OnFormChanged brings the buttons up to date after a
 * change of form. The forms open to the player depend on the save record, unlike the bot's, which
 * depend on the form's data alone.
 */
#include "fighters/PlayerControl.h"

#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "fighters/InputGUIHandle.h"
#include "fighters/states/AtkComboStates.h"
#include "fighters/states/AtkStrongStates.h"
#include "fighters/states/BlockStates.h"
#include "fighters/states/ChargeEnergyStates.h"
#include "fighters/states/CounterActiveStates.h"
#include "fighters/states/CounterStates.h"
#include "fighters/states/DashAtkStates.h"
#include "fighters/states/DashStates.h"
#include "fighters/states/DeadStates.h"
#include "fighters/states/HitHardStates.h"
#include "fighters/states/HitNormalStates.h"
#include "fighters/states/IdleStates.h"
#include "fighters/states/MoveStates.h"
#include "fighters/states/NormalSkillStates.h"
#include "fighters/states/PowerUpStates.h"
#include "fighters/states/PushMoveStates.h"
#include "fighters/states/SpecialSkillStates.h"
#include "fighters/states/TransformStates.h"
#include "fighters/states/UltimateSkillStates.h"
#include "fighters/states/WinStates.h"

void PlayerControl::InitFighter(const CharacterInfo* _lvPowerInfo) {
  SetUpFighter(_lvPowerInfo);
}

void PlayerControl::OnStartFight() {
  ChangeState(StateID::IDLE_STATE);
}

void PlayerControl::OnWin() {
  ChangeState(StateID::WIN_STATE);
}

// A repeated call after `_isDead` is set does nothing. The false passed to EndFight is the
// counterpart of the true sent when the bot dies.
void PlayerControl::OnDead() {
  if (_isDead) return;
  Battle().EndFight(false);
  if (BaseCharacter* other = opponent.Get()) other->OnWin();
  FinishDeath();
}

void PlayerControl::_Update() {
  // Sampled before the state runs; the other way round, the state would act on the previous
  // frame's input and a press would take effect one frame late.
  inputCtr.UpdateInput();
  RunCurrentState();
}

FighterPanel* PlayerControl::TakeHub(BattleHost& battle) const {
  return battle.PlayerPanel();
}

void PlayerControl::MakeController() {
  // Starts from a blank record, so no held button or stick direction is carried over from before.
  inputCtr = InputManager();
}

bool PlayerControl::BoostInUse() const {
  return Battle().UsedBoostItem();
}

bool PlayerControl::TransformAvailable(const CharacterInfo& form) const {
  return DataManager::I()->IsUnlockCharacter(form.transformLevel);
}

// Expects `levelPowerInfo` to point at the new form already, with no null test here, and
// `canTransform` to be worked out by then: that flag is only passed on to the button, while the
// special-skill flag is read afresh from the form.
void PlayerControl::OnFormChanged() {
  InputGUIHandle::I()->EnableTransform(canTransform);
  hasSpecialSkill = levelPowerInfo->hasSpecialSkill;
  InputGUIHandle::I()->EnableSpecial(hasSpecialSkill);
}

// Without a form nothing changes. The buttons and animations are set before the power row is
// looked up, so they follow the form even when the row is missing; KI, HP, damage and the state
// data then stay as they were.
void PlayerControl::LoadLevelPower() {
  if (levelPowerInfo == nullptr) return;
  canPowerUp = true;
  canTransform = TransformAvailable(*levelPowerInfo);
  InputGUIHandle::I()->EnableTransform(canTransform);
  hasSpecialSkill = levelPowerInfo->hasSpecialSkill;
  InputGUIHandle::I()->EnableSpecial(hasSpecialSkill);
  ChangeAnimationController(levelPowerInfo->animatorController);
  const ConfigWarriorPowerRecord* row = PowerRow(levelPowerInfo->powerLv);
  if (row == nullptr) return;
  maxKI = row->max_ki;
  // The fight opens with half the KI: a row with a maximum of 300 gives 150.
  SetKI(row->max_ki * 0.5f);
  maxHP = row->max_hp;
  SetHP(row->max_hp);
  ApplyDamageAndSpeed(*row, true);
  LoadStateData();
}

void PlayerControl::FillStateTable() {
  auto put = [this](StateID id, std::unique_ptr<BasicState> state) {
    // Puts the state in the slot its id numbers. A slot given no state here could not be entered,
    // so a new id needs its own line.
    allState[static_cast<std::size_t>(id)] = std::move(state);
  };
  put(StateID::IDLE_STATE, std::make_unique<PlayerIdleState>(this));
  put(StateID::MOVE_STATE, std::make_unique<PlayerMoveState>(this));
  put(StateID::PUSH_MOVE_STATE, std::make_unique<PlayerPushMoveState>(this));
  put(StateID::BLOCK_STATE, std::make_unique<PlayerBlockState>(this));
  put(StateID::COUNTER_STATE, std::make_unique<PlayerCounterState>(this));
  put(StateID::COUNTER_ACTIVE_STATE, std::make_unique<PlayerCounterActiveState>(this));
  put(StateID::CHARGE_KI_STATE, std::make_unique<PlayerChargeEnergyState>(this));
  put(StateID::POWER_UP_STATE, std::make_unique<PlayerPowerUpState>(this));
  put(StateID::TRANSFORM_STATE, std::make_unique<PlayerTransformState>(this));
  put(StateID::DASH_STATE, std::make_unique<PlayerDashState>(this));
  put(StateID::DASH_ATTACK_STATE, std::make_unique<PlayerDashAtkState>(this));
  for (StateID id : {StateID::ATTACK_COMBO_0_STATE, StateID::ATTACK_COMBO_1_STATE,
                     StateID::ATTACK_COMBO_2_STATE, StateID::ATTACK_COMBO_3_STATE}) {
    // One class serves the four combo steps, and the id passed in says which step the object
    // plays.
    put(id, std::make_unique<PlayerAtkComboState>(id, this));
  }
  put(StateID::ATTACK_STRONG_STATE, std::make_unique<PlayerAtkStrongState>(this));
  put(StateID::NORMAL_KI_SKILL_STATE, std::make_unique<PlayerNormalSkillState>(this));
  put(StateID::ULTIMATE_KI_SKILL_STATE, std::make_unique<PlayerUltimateSkillState>(this));
  put(StateID::SPECIAL_KI_SKILL_STATE, std::make_unique<PlayerSpecialSkillState>(this));
  put(StateID::HIT_NORMAL_STATE, std::make_unique<PlayerHitNormalState>(this));
  put(StateID::HIT_HARD_STATE, std::make_unique<PlayerHitHardState>(this));
  put(StateID::DEAD_STATE, std::make_unique<PlayerDeadState>(this));
  put(StateID::WIN_STATE, std::make_unique<PlayerWinState>(this));
}
