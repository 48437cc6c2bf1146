#pragma once
// Flying about the stage: a smoothed velocity towards a wanted direction, clipped by the stage
// box, with the move animations and the dust puffs. Both twins share the movement; the player
// takes the direction from the stick, the bot from its brain.

#include "engine/core/Math.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// The movement of both fighters.
class MoveStateBase : public SharedFighterState {
 public:
  // Seconds between dust puffs: forward dust and backward smoke (one shared timer).
  static constexpr float kForwardPuffGap = 0.1f;
  static constexpr float kBackPuffGap = 0.2f;
  // The opponent is this far above (or below) in world units: the wanted direction gains
  // kHeightHelp upwards (or downwards), so a sideways flight drifts towards its height.
  static constexpr float kHeightHelpRange = 2.0f;
  static constexpr float kHeightHelp = 0.2f;

  // moveSpeed = the fighter's move speed.
  void LoadConfigData() override;
  // Smooths the velocity towards the wanted direction × moveSpeed, moves (clipped by the stage
  // box), keeps the velocity actually achieved, faces the opponent and picks the animation.
  void ExcuseState() override;

  engine::Vector2 _velocity{0, 0};    // world units per second
  float smoothedMovementFactor = 20;  // per second; dt × this is the smoothing step, at most 1
  engine::Vector2 moveSpeed{0, 0};    // top speed per axis, world units per second
  float timeSpamFX = 0;               // seconds until the next dust puff may appear

 protected:
  MoveStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {}
  // This frame's wanted direction (each axis nominally in [-1, 1]), height help included.
  virtual engine::Vector2 WantedDirection() = 0;
  // `y` with the height help towards the opponent.
  float WithHeightHelp(float y) const;

 private:
  // Requests the animation for `d` (none for (0, 0)), the landing puff and runs the puff timer.
  void UpdateAnimation(const engine::Vector2& d, float dt);
  void SpawmMoveForwardFX(bool isFlip);
  void SpawmMoveBackFX();
};

class PlayerMoveState : public FighterState<PlayerControl, MoveStateBase> {
 public:
  explicit PlayerMoveState(PlayerControl* parent);
  // Takes over the movement controller's velocity, so motion from the previous state goes on.
  void EnterState(const StateParamPtr& runData) override;
  // As idle's decisions, with the teleport button before the stick (a centred stick goes idle).
  void CheckNextState() override;

 protected:
  // The stick; in the air the height help is written back into the input record.
  engine::Vector2 WantedDirection() override;
};

class NPCMoveState : public FighterState<NpcControl, MoveStateBase> {
 public:
  explicit NPCMoveState(NpcControl* parent);
  // The bot starts from a standstill wish; the velocity of its last stay is kept.
  void EnterState(const StateParamPtr& runData) override;
  // The bot's move decision, then its direction for the next frame.
  void CheckNextState() override;

  engine::Vector2 moveDirection{0, 0};  // the bot's wanted direction

 protected:
  // moveDirection with the height help (always, on the ground too).
  engine::Vector2 WantedDirection() override;
};
