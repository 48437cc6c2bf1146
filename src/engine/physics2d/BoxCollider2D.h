#pragma once
// A box that physics queries can hit. Its layer is its GameObject's layer. Only live colliders
// (enabled, on an object active in the hierarchy) take part; each one is mirrored into the
// physics world while live, and re-synced before the next query after its transform, size,
// offset or layer changed.
//
// The world box is the object's world transform (position, z rotation, scale including the
// signs of mirrored parents) applied to the local box `offset` ± `size` / 2, so a parent with a
// negative x scale mirrors the offset. Under rotated parents with non-uniform scale the skewed
// shape is approximated by the rectangle of the same centre, width axis and area.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Shapes2D.h"

namespace engine {

class BoxCollider2D : public Behaviour, private TransformWatcher {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;
  // Colliders in existence, pooled ones included: no world ever holds more at once.
  static std::size_t instances() { return instances_; }

  // Local width and height (negative values count as their magnitude). A box thinner than
  // 0.0002 world units after scaling collides with nothing.
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size);
  // Local centre of the box, relative to the object's pivot.
  const Vector2& offset() const { return offset_; }
  void SetOffset(const Vector2& offset);
  // Kept for the game's bookkeeping; queries treat triggers like any other collider.
  bool isTrigger = false;

  int layer() const;

  // The box in world space (centre, full size, angle in degrees). Computed from the transform
  // on each call; does not need a sync.
  OrientedBox2D worldBox() const;
  // World axis-aligned bounds of worldBox().
  Bounds2D bounds() const;
  // World corners, counter-clockwise in the box's own frame.
  std::array<Vector2, 4> WorldCorners() const;

  // Same box as worldBox() in radians with half extents, as the physics world uses it. The angle
  // is folded into (-90°, 90°] so an unturned mirrored box keeps angle 0.
  void ComputeWorldBox(Vector2& center, Vector2& halfExtents, float& angleRad) const;
  // The centre ComputeWorldBox gives for the world matrix `m`.
  Vector2 WorldCenter(const Matrix4& m) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2DWorld;
  void OnTransformChanged() override;
  // Queues this collider for the next sync of its world.
  void NoteChanged();

  Vector2 size_{1, 1};
  Vector2 offset_{0, 0};
  // Waiting in its world's list of colliders to re-sync.
  bool syncQueued_ = false;
  // Membership in the physics world: which world (its serial) and which entry.
  std::uint64_t worldSerial_ = 0;
  std::int32_t entryIndex_ = -1;
  static inline std::size_t instances_ = 0;
};

}  // namespace engine
