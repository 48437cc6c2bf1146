#pragma once
// Moves a fighter inside the stage box and reports its contact with the box's sides. This part
// holds the contact record and the life flag the fighter itself reads; the movement calls are
// added with the movement work.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics2d/LayerMask.h"

// Contact of the fighter with the sides of the stage box in the current frame.
struct CharacterCollisionState2D {
  bool right = false;
  bool left = false;
  bool above = false;
  bool below = false;
  bool becameGroundedThisFrame = false;
  bool wasGroundedLastFrame = false;

  // Clears everything but wasGroundedLastFrame.
  void reset() { right = left = above = below = becameGroundedThisFrame = false; }
  bool HasCollision() const { return below || right || left || above; }
};

class FighterMoveController2D : public engine::Behaviour {
 public:
  static constexpr float checkMapValue = 2.0f;   // contact tolerance, world units
  static constexpr float dashDistance = 200.0f;  // length of a free dash
  static constexpr float dashWidth = 15.0f;      // distance of the dash-attack target from the body

  FighterMoveController2D() { SkipFrameCallbacks(); }

  // Layers of the opponent's body, for attack movement (set in the fighter template).
  engine::LayerMaskBits EnemyMask = 0;
  // Width and height used by the stage-contact test (set in the fighter template).
  engine::Vector2 colliderSize{0, 0};
  CharacterCollisionState2D collisionState;
  // The last movement divided by the frame time (world units per second).
  engine::Vector2 velocity{0, 0};
  // Lowered once, when the fighter dies.
  bool IsLive = true;

  bool IsGrounded() const { return collisionState.below; }
  bool BecameGroundedThisFrame() const { return collisionState.becameGroundedThisFrame; }
  bool WasGroundedLastFrame() const { return collisionState.wasGroundedLastFrame; }
  bool HitWall() const { return collisionState.left || collisionState.right; }
  bool HitSky() const { return collisionState.above; }
};
