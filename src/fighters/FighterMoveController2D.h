#pragma once
// Moves a fighter inside the stage box and reports its contact with the box's sides. The stage
// is not a physical floor: ground, walls and ceiling are read from the distance of the fighter to
// the sides of the stage's box (StageBounds). Plain movement is clipped to the box; attack movement
// also stops at the opponent's body. Places the dash targets and shows the ground shadow.

#include "data/SharedTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/LayerMask.h"
#include "fighters/StageBounds.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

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

  // The stage box comes from the StageBounds component of the object tagged "MAP", which must exist before
  // the fighters; the body box from the child "BODY", the shadow from "SHADOW" (under BODY or the root).
  void Awake() override;
  // Recomputes the contact flags; runs every frame, also while the battle is paused.
  void Update() override;

  engine::InterfaceRef<StageBounds> mapInfo;
  engine::Ref<engine::BoxCollider2D> bodyBoxCollider;
  engine::Ref<engine::GameObject> shadowObj;
  engine::Ref<engine::Transform> _mTrans;
  engine::Ref<engine::Transform> _dashPoint;  // "DashPoint" under the first child

  // Layers of the opponent's body, for attack movement (set in the fighter template).
  engine::LayerMaskBits EnemyMask = 0;
  // Width and height used by the stage-contact test (set in the fighter template).
  engine::Vector2 colliderSize{0, 0};
  // Centre of that box relative to the position. A puppet whose position is at its feet keeps
  // the box over its body, so ground, walls and ceiling are met by the body's own edges.
  engine::Vector2 colliderOffset{0, 0};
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

  // Plain movement by a world displacement for this frame, clipped to the stage box.
  void Move(const engine::Vector2& deltaMovement);
  void Move(float dx, float dy) { Move(engine::Vector2{dx, dy}); }
  // As Move, then stopped where the body's half width touches the opponent's body (EnemyMask).
  void MoveATK(const engine::Vector2& deltaMovement);
  void MoveATK(float dx, float dy) { MoveATK(engine::Vector2{dx, dy}); }
  // Shifts the fighter sideways by `dx`, clipped to the stage box, without counting it as the
  // fighter's own movement (velocity is left alone).
  void Nudge(float dx);
  // Target of a free dash: 200 units along `direction`, clamped into the stage box.
  engine::Vector3 CalDashPosition(const engine::Vector2& direction) const;
  // A point 15 units from this fighter's body in `dashDirection` (mirrored with the body); NONE
  // picks a random direction. Asked of the opponent by a dash that leads into an attack.
  engine::Vector3 CalDashAtkPosition(Direction dashDirection);
  // Sets the contact flags from the position (they are only ever set here).
  void CheckMapCollider();

 private:
  void ClipHorizontal(float& dx) const;
  void ClipVertical(float& dy) const;
  void Apply(const engine::Vector2& delta);
};
