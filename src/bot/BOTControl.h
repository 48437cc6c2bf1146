#pragma once
// The brain of the bot's fighter. The bot's states ask it at their decision points; it works with
// a current task, a rest timer, at most one pending delayed state change, a move direction, a
// block duration and the alert set: the player's attacking and skill states raise alerts that the
// bot's decisions of the same bot frame can read; the bot's fighter clears them at the end of each
// of its frames. Chances and distances come from the BOTSetting of the fight's AI level.

#include <cstdint>

#include "bot/BOTSetting.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "fighters/ActionRecords.h"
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

class BOTControl : public engine::Behaviour {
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

  BOTControl() { SkipFrameCallbacks(); }

  engine::Ref<NpcControl> _parent;
  engine::Ref<engine::Transform> _mTrans;
  bool _isTranningMode = false;
  // Tuning of this fight's AI level (owned by the battle settings); null until they provide it.
  const BOTSetting* botParam = nullptr;
  TaskIndex currentTask = TaskIndex::None;
  bool isChangingState = false;
  float restTime = 0;
  engine::Vector2 moveDirection{0, 0};
  float blockTime = 0;
  std::int32_t alertFlag = NONE;

  // One-time set-up by the bot's fighter.
  void InitData(NpcControl* parent);
  // Adds the alert of a state the player's fighter has just entered; other states add nothing.
  void Alert(StateID stateID);
  void ResetAlertData() { alertFlag = NONE; }
  bool HasAlert(ALERT flag) const { return (alertFlag & flag) != 0; }

  // The alert raised by the player entering `stateID`, or NONE.
  static ALERT AlertFor(StateID stateID);

  // Distance between the two fighters' positions.
  float GetOpDistance() const;
  TaskIndex ChooseMeleeTask();
  void GetNewTask();

  // ---- Task control
  void EndCurrentTask();
  void ForceChangeTask(TaskIndex _taskIndex);
  // Drops the task and cancels a pending delayed change (the bot was hit).
  void ForceStopTask();
  void CompleteTask();
  // After `delay` seconds of game time: ChangeState(nextState, param). One pending at a time.
  void ExecuteState(StateID nextState, StateParamPtr param, float delay);

  // ---- Decision points, called by the bot's states
  void IdleStateThinking();
  void MoveStateThinking();
  void ChargeEnergyStateThinking(bool isMaxKi);
  void BlockStateThinking();
  void AtkComboThinking(StateID nextComboState, const AtkStateData& stateData, bool isHitOp, bool isHitBlock);
  void EndAtkComboThinking(bool isHitOp);
  void EndAtkStrongThinging();
  void DashAtkThinging();
  void NormalMoveThinging();
  void EndSpecialSkillThinking();
  void EndUltimateSkillThinking();
  void EndPowerUpThinging();
  void EndTransformThinging();
};
