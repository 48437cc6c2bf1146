/*
 * Gives the bot's fighter its stats, its table of states and its link to the brain that chooses
 * its actions. On each update the current state runs, and a finished action comes back through
 * EndTask or AskBrain, which let the brain decide or put the fighter in idle. Alerts about the
 * opponent's moves go to the brain through AlertBOT and are reset at the end of the bot's update.
 * The reference to the brain may be empty, so it is tested before each use.
 */
#include "fighters/NpcControl.h"

#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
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

void NpcControl::InitFighter(const CharacterInfo* _lvPowerInfo) {
  SetUpFighter(_lvPowerInfo);
}

void NpcControl::OnStartFight() {
  ChangeState(StateID::IDLE_STATE);
}

void NpcControl::OnWin() {
  ChangeState(StateID::WIN_STATE);
}

// Does nothing once `_isDead` is set, so one death does not announce the win and the battle end
// twice. EndFight gets true here and false when the player's fighter dies.
void NpcControl::OnDead() {
  if (_isDead) return;
  if (BaseCharacter* other = opponent.Get()) other->OnWin();
  Battle().EndFight(true);
  FinishDeath();
}

void NpcControl::AlertBOT(StateID stateID) {
  if (BotHooks* bot = botControl.Get()) bot->Alert(stateID);
}

void NpcControl::EndTask() {
  AskBrain(&BotHooks::EndCurrentTask);
}

// `decide` points to a BotHooks method, so one fallback serves EndTask and the other decisions.
// Without a brain nothing would pick the next action, so the fighter is sent to idle instead of
// staying in the state it has finished.
void NpcControl::AskBrain(void (BotHooks::*decide)()) {
  if (BotHooks* bot = botControl.Get()) {
    (bot->*decide)();
  } else {
    ChangeState(StateID::IDLE_STATE);
  }
}

void NpcControl::_Update() {
  RunCurrentState();
  // Must follow the state's run: alerts raised since the last update are still there for the state
  // to react to, and resetting first would drop them unread.
  if (BotHooks* bot = botControl.Get()) bot->ResetAlertData();
}

FighterPanel* NpcControl::TakeHub(BattleHost& battle) const {
  return battle.BotPanel();
}

void NpcControl::MakeController() {
  // The brain is the template's component that implements the bot hooks (a BOTControl).
  BotHooks* bot = GetComponent<BotHooks>();
  // Stored even when null: later calls then find the reference empty and take their fallback.
  botControl = engine::InterfaceRef<BotHooks>(bot);
  if (bot == nullptr) {
    engine::Log::Error("fighter '{}': the template has no BOTControl", FighterName());
    return;
  }
  bot->InitData(this);
}

// Without a form nothing changes. Without a power row only the animations are switched, and KI,
// HP, damage and the state data are left as they were.
void NpcControl::LoadLevelPower() {
  if (levelPowerInfo == nullptr) return;
  ChangeAnimationController(levelPowerInfo->animatorController);
  const ConfigWarriorPowerRecord* row = PowerRow(levelPowerInfo->powerLv);
  if (row == nullptr) return;
  maxKI = row->max_ki;
  SetKI(row->max_ki * 0.5f);
  const GameMode mode = Battle().Mode();
  if (mode == GameMode::BOSS) {
    canPowerUp = false;
    canTransform = false;
    const BossData& progress = DataManager::I()->saveData.bossData();
    const ConfigBoss* bosses = ConfigDataManager::configBoss;
    const ConfigBossRecord* boss = bosses != nullptr ? bosses->GetRecord(progress.bossID) : nullptr;
    // Reached when the boss table is absent as well as when it has no such row. HP then comes from
    // the form's power row, while the ban on powering up and transforming stays.
    if (boss == nullptr) {
      engine::Log::Error("fighter '{}': boss {} has no row in {}", FighterName(), progress.bossID,
                         ConfigBoss::kResource);
      maxHP = row->max_hp;
      SetHP(row->max_hp);
    } else {
      // The damage dealt in earlier attempts stays dealt.
      maxHP = boss->hp;
      // With 5000 HP in the boss table and 1200 dealt earlier, the maximum is 5000 and the fight
      // starts at 3800.
      SetHP(boss->hp - progress.bossDamaged);
    }
  } else {
    canPowerUp = true;
    canTransform = mode != GameMode::CHALLENGES && TransformAvailable(*levelPowerInfo);
    maxHP = row->max_hp;
    SetHP(row->max_hp);
  }
  ApplyDamageAndSpeed(*row, true);
  LoadStateData();
}

void NpcControl::FillStateTable() {
  auto put = [this](StateID id, std::unique_ptr<BasicState> state) {
    // The id is the slot number, so a new state needs an id below StateID::MAX and a line here.
    allState[static_cast<std::size_t>(id)] = std::move(state);
  };
  put(StateID::IDLE_STATE, std::make_unique<NPCIdleState>(this));
  put(StateID::MOVE_STATE, std::make_unique<NPCMoveState>(this));
  put(StateID::PUSH_MOVE_STATE, std::make_unique<NPCPushMoveState>(this));
  put(StateID::BLOCK_STATE, std::make_unique<NPCBlockState>(this));
  put(StateID::COUNTER_STATE, std::make_unique<NPCCounterState>(this));
  put(StateID::COUNTER_ACTIVE_STATE, std::make_unique<NPCCounterActiveState>(this));
  put(StateID::CHARGE_KI_STATE, std::make_unique<NPCChargeEnergyState>(this));
  put(StateID::POWER_UP_STATE, std::make_unique<NPCPowerUpState>(this));
  put(StateID::TRANSFORM_STATE, std::make_unique<NPCTransformState>(this));
  put(StateID::DASH_STATE, std::make_unique<NPCDashState>(this));
  put(StateID::DASH_ATTACK_STATE, std::make_unique<NPCDashAtkState>(this));
  for (StateID id : {StateID::ATTACK_COMBO_0_STATE, StateID::ATTACK_COMBO_1_STATE,
                     StateID::ATTACK_COMBO_2_STATE, StateID::ATTACK_COMBO_3_STATE}) {
    // The four combo steps share one class; the id passed in tells each object which step it is.
    put(id, std::make_unique<NPCAtkComboState>(id, this));
  }
  put(StateID::ATTACK_STRONG_STATE, std::make_unique<NPCAtkStrongState>(this));
  put(StateID::NORMAL_KI_SKILL_STATE, std::make_unique<NPCNormalMoveState>(this));
  put(StateID::ULTIMATE_KI_SKILL_STATE, std::make_unique<NPCUltimateMoveState>(this));
  put(StateID::SPECIAL_KI_SKILL_STATE, std::make_unique<NPCSpecialSkillState>(this));
  put(StateID::HIT_NORMAL_STATE, std::make_unique<NPCHitNormalState>(this));
  put(StateID::HIT_HARD_STATE, std::make_unique<NPCHitHardState>(this));
  put(StateID::DEAD_STATE, std::make_unique<NPCDeadState>(this));
  put(StateID::WIN_STATE, std::make_unique<NPCWinState>(this));
}
