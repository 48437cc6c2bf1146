#pragma once
// The brain of the bot's fighter. The bot's states ask it at their decision points; it works with
// a current task, a rest timer, at most one pending delayed state change, a move direction, a
// block duration and the alert set: the player's attacking and skill states raise alerts that the
// bot's decisions of the same bot frame can read; the bot's fighter clears them at the end of each
// of its frames. Chances and distances come from the BOTSetting of the fight's AI level.
//
// Every chance is a roll against a rate in percent, drawn from the seeded game random, so a fight
// with the same seed and inputs replays the same way. While a delayed change is pending the bot
// makes no decisions; being hit (ForceStopTask) cancels it.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/Coroutine.h"
#include "fighters/ActionRecords.h"
#include "fighters/BOTSetting.h"
#include "fighters/BotHooks.h"
#include "fighters/StateID.h"
#include "fighters/StateParam.h"

class NpcControl;

enum class TaskIndex : std::int32_t {
  None = 0,
  WantToAtk = 1,
  WantToStrongAtk = 2,
  WantToCounter = 3,
  WantToUltimateMove = 4,
  WantToSpecialMove = 5,
  WantToTransform = 6,
  WantToPowerUp = 7,
  WantToChargeEnergy = 8,
  WantToNormalMove = 9,
};

class BOTControl : public engine::Behaviour, public BotHooks {
 public:
  // Bit flags of the alert set; the empty set is NONE (1, not 0).
  enum ALERT : std::int32_t {
    NONE = 1,
    ATTACK_NORMAL = 2,
    ATTACK_STRONG = 4,
    COUNTER = 8,
    NORMAL_SKILL = 16,
    ULTIMATE_SKILL = 32,
    SPECIAL_SKILL = 64,
  };

  // KI thresholds of a new task at range: below the first the bot always charges, below the
  // second it may.
  static constexpr float kMustChargeKi = 20;
  static constexpr float kMayChargeKi = 70;
  // Seconds before a delayed dash-attack follow-up and before a missed combo step goes on.
  static constexpr float kDashFollowUpDelay = 0.2f;
  static constexpr float kMissedStepDelay = 0.1f;
  // Minimum block lengths (seconds) for the alerts that trigger a block.
  static constexpr float kBlockNormalSkill = 1.5f;
  static constexpr float kBlockBigSkill = 3.5f;
  static constexpr float kBlockCombo = 1.0f;
  static constexpr float kBlockHitByCombo = 0.4f;

  BOTControl() { SkipFrameCallbacks(); }

  engine::Ref<NpcControl> _parent;
  engine::Ref<engine::Transform> _mTrans;
  bool _isTranningMode = false;
  // The tuning in use. InitData points it at this bot's own copy of its AI level's record, so it
  // is never null afterwards; it may be pointed at another record that outlives the bot.
  const BOTSetting* botParam = nullptr;
  TaskIndex currentTask = TaskIndex::None;
  bool isChangingState = false;
  float restTime = 0;                   // seconds the idle state waits before acting
  engine::Vector2 moveDirection{0, 0};  // unit vector or (0, 0), read by the move state
  float blockTime = 0;                  // seconds, minimum length of the next block
  std::int32_t alertFlag = NONE;

  // One-time set-up by the bot's fighter: the fighter, the training flag and a copy of the
  // BOTSetting of the game manager's enemyAILv.
  void InitData(NpcControl* parent) override;
  // Adds the alert of a state the player's fighter has just entered; other states add nothing.
  void Alert(StateID stateID) override;
  void ResetAlertData() override { alertFlag = NONE; }
  bool HasAlert(ALERT flag) const { return (alertFlag & flag) != 0; }
  engine::Vector2 MoveDirection() const override { return moveDirection; }
  float BlockTime() const override { return blockTime; }

  // The alert raised by the player entering `stateID`, or NONE.
  static ALERT AlertFor(StateID stateID);

  // A roll against `rate` (percent): one draw from 0 to 9999, modulo 100, below the rate.
  static bool Roll(std::int32_t rate);

  // Distance between the two fighters' positions (0 without an opponent).
  float GetOpDistance() const;
  // Strong attack, combo or counter by the shares of the tuning (one draw).
  TaskIndex ChooseMeleeTask();
  // Picks the next task when there is none; may pick none (the idle decision tries again).
  void GetNewTask();

  // ---- Task control
  // No task; back to idle.
  void EndCurrentTask() override;
  // Takes task `_taskIndex` and goes idle, where the idle decision carries it out.
  void ForceChangeTask(TaskIndex _taskIndex);
  // Drops the task and cancels a pending delayed change (the bot was hit).
  void ForceStopTask() override;
  // No task, no state change.
  void CompleteTask() override;
  // After `delay` seconds of game time: ChangeState(nextState, param). One pending at a time: a
  // new one replaces the old. isChangingState is true while it waits.
  void ExecuteState(StateID nextState, StateParamPtr param, float delay);

  // ---- Decision points, called by the bot's states
  // Each frame of idle: guard against a combo started in reach (a roll against counter_atk_rate),
  // rest, then pick a task or turn the task into a state.
  void IdleStateThinking() override;
  // Each frame of move: react to skill alerts, attack on arrival, else steer at the opponent.
  void MoveStateThinking() override;
  // Each frame of charge: stop at full KI, react to the player's moves when close.
  void ChargeEnergyStateThinking(bool isMaxKi) override;
  // A blocking bot was hit: may lengthen the block or strike back.
  void BlockStateThinking() override;
  // A combo step reached its change time: go on, restart, stop or break the guard.
  void AtkComboThinking(StateID nextComboState, const AtkStateData& stateData, bool isHitOp,
                        bool isHitBlock) override;
  // The last combo step reached its change time: maybe a dash attack.
  void EndAtkComboThinking(bool isHitOp) override;
  // The strong attack ended: maybe a dash attack, then idle.
  void EndAtkStrongThinging() override;
  // Each frame of a dash attack after its change time: finish with a skill or chain another.
  void DashAtkThinging() override;
  // Each frame after a normal ki blast: end the task on a stop roll.
  void NormalMoveThinging() override;
  void EndSpecialSkillThinking() override;
  void EndUltimateSkillThinking() override;
  void EndPowerUpThinging() override;
  void EndTransformThinging() override;

 protected:
  // Coroutines stop with the object; a pending change must not block the bot afterwards.
  void OnDisable() override;

 private:
  // Combo steps that missed one after another, neither landing nor blocked.
  int missedSteps_ = 0;
  static constexpr int kMissedStepsBeforeRush = 3;
  // Counts a missed step; after a few in a row, the task becomes a strong attack (rush). True
  // when it changed the task.
  bool MissedTooOften();
  // One draw from 0 to 99, as in a roll.
  static int DrawPercent();
  // The tuning in use, or an all-zero record before InitData.
  const BOTSetting& Param() const;
  bool CanEnter(StateID id) const;
  void Enter(StateID id, StateParamPtr param = nullptr);
  // The skill alerts shared by move and charge; true when one of them acted.
  bool ReactToSkillAlerts();
  void BlockFor(float seconds);
  // With a positive action_delay: rest that long in idle and return true (the idle decision acts
  // after the rest); otherwise false, and the caller acts at once.
  bool RestBeforeAction();
  // Queues the strong attack and starts the run-in.
  void StartStrongRunIn();
  // Queues a dash attack behind a dash in a random direction; now or after the follow-up delay.
  void DashAttackFollowUp(bool delayed);
  engine::Coroutine DelayedChange(StateID nextState, StateParamPtr param, float delay);

  BOTSetting _levelSetting;
  engine::CoroutineHandle _pendingChange;
};
