#pragma once
// The training dummy's brain: stands in for the bot's brain in a training fight and makes the
// dummy stand, guard every blow, guard after the first hit of a string, wait in its counter
// stance, pick one of those at random, or play back the player's recorded loop as if it held the
// controls (the stick mirrored when it faces the other way).

#include <cstdint>
#include <random>

#include "battle/training/InputLoop.h"
#include "battle/training/TrainingSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "fighters/BotHooks.h"

class NpcControl;

class TrainingBrain : public engine::Behaviour, public BotHooks {
 public:
  // How long the dummy guards after the first hit (block after first), or when the random
  // choice guards, in seconds.
  static constexpr float kGuardSeconds = 1.0f;

  DummyMode mode = DummyMode::STAND;

  // Takes over `dummy`'s decisions (its own brain stays, unused). `loop` must outlive the brain.
  void TakeOver(NpcControl* dummy, InputLoop* loop);
  // A blow of the player reached the dummy (`landed`: it went through the guard).
  void OnDummyStruck(bool landed);
  // The facing the loop was recorded with: the stick is mirrored when the dummy faces the other way.
  void SetRecordedFacing(bool facingRight) { recordedFacingRight_ = facingRight; }
  // The loop frame the dummy acts on now (recorded mode), or null.
  const engine::ControlFrame* playing() const { return playing_; }

  // ---- BotHooks
  void InitData(NpcControl* parent) override;
  void Alert(StateID stateID) override;
  void ResetAlertData() override {}
  void EndCurrentTask() override;
  void CompleteTask() override {}
  void ForceStopTask() override {}
  void IdleStateThinking() override;
  void MoveStateThinking() override;
  engine::Vector2 MoveDirection() const override { return moveDirection_; }
  void ChargeEnergyStateThinking(bool isMaxKi) override;
  void BlockStateThinking() override {}
  float BlockTime() const override { return blockTime_; }
  void AtkComboThinking(StateID nextComboState, const AtkStateData& stateData, bool isHitOp,
                        bool isHitBlock) override;
  void EndAtkComboThinking(bool isHitOp) override;
  void EndAtkStrongThinging() override { EndCurrentTask(); }
  void DashAtkThinging() override { EndCurrentTask(); }
  void NormalMoveThinging() override { EndCurrentTask(); }
  void EndSpecialSkillThinking() override { EndCurrentTask(); }
  void EndUltimateSkillThinking() override { EndCurrentTask(); }
  void EndPowerUpThinging() override { EndCurrentTask(); }
  void EndTransformThinging() override { EndCurrentTask(); }

 protected:
  void Update() override;

 private:
  void Enter(StateID id);
  void Guard(float seconds);
  // Recorded mode: what the frame's controls start from standing or moving.
  void ActOnLoop(bool moving);
  bool LoopHeld(const char* button) const;
  bool LoopDown(const char* button) const;
  engine::Vector2 LoopStick() const;

  engine::Ref<NpcControl> dummy_;
  InputLoop* loop_ = nullptr;
  const engine::ControlFrame* playing_ = nullptr;
  bool attackSinceStep_ = false;  // recorded mode: an attack press since the combo step began
  bool recordedFacingRight_ = true;
  bool guardNext_ = false;    // block after first: guard as soon as the dummy can
  bool counterNext_ = false;  // counter stance: the player started an attack
  float blockTime_ = 0;
  engine::Vector2 moveDirection_{0, 0};
  std::mt19937 random_{7};  // its own stream: the fight's random draws stay as they are
};
