#pragma once
// What the bot's fighter asks of its brain: the decision points of its states, task control and
// the alert set raised by the opponent's moves. The bot's brain is a component of the bot's
// fighter template implementing this; the fighter finds it there when it is built.

#include "engine/core/Math.h"
#include "fighters/StateID.h"

class NpcControl;
struct AtkStateData;

class BotHooks {
 public:
  virtual ~BotHooks() = default;

  // One-time set-up by the bot's fighter.
  virtual void InitData(NpcControl* parent) = 0;

  // ---- Alerts: the opponent entered `stateID`; the set is cleared at the end of each bot frame.
  virtual void Alert(StateID stateID) = 0;
  virtual void ResetAlertData() = 0;

  // ---- Task control
  // No task; back to idle.
  virtual void EndCurrentTask() = 0;
  // No task, no state change.
  virtual void CompleteTask() = 0;
  // Drops the task and any pending delayed change (the bot was hit).
  virtual void ForceStopTask() = 0;

  // ---- Decision points, called by the bot's states
  virtual void IdleStateThinking() = 0;
  virtual void MoveStateThinking() = 0;
  // Where the move state steers: a unit vector or (0, 0).
  virtual engine::Vector2 MoveDirection() const = 0;
  virtual void ChargeEnergyStateThinking(bool isMaxKi) = 0;
  virtual void BlockStateThinking() = 0;
  // Seconds, the minimum length of the next block.
  virtual float BlockTime() const = 0;
  virtual void AtkComboThinking(StateID nextComboState, const AtkStateData& stateData, bool isHitOp,
                                bool isHitBlock) = 0;
  virtual void EndAtkComboThinking(bool isHitOp) = 0;
  virtual void EndAtkStrongThinging() = 0;
  virtual void DashAtkThinging() = 0;
  virtual void NormalMoveThinging() = 0;
  virtual void EndSpecialSkillThinking() = 0;
  virtual void EndUltimateSkillThinking() = 0;
  virtual void EndPowerUpThinging() = 0;
  virtual void EndTransformThinging() = 0;
};
