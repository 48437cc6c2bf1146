/*
 * Turns a transform plus a local size and offset into a world rectangle, and keeps the physics
 * world told about it. Enabling adds the collider to the current world; after that, setters and
 * transform moves just queue it for the world's next sync. The world is looked up again by its
 * stored serial on each use, and nothing happens when the lookup gives null.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

BoxCollider2D::BoxCollider2D() {
  SkipFrameCallbacks();
  ++instances_;
}

BoxCollider2D::~BoxCollider2D() {
  --instances_;
  // Normally OnDisable already left the world; this covers teardown paths that skip it.
  if (Physics2DWorld* world = Physics2DWorld::Find(worldSerial_)) world->Remove(*this);
}

void BoxCollider2D::SetSize(const Vector2& size) {
  size_ = size;
  NoteChanged();
}

void BoxCollider2D::SetOffset(const Vector2& offset) {
  offset_ = offset;
  NoteChanged();
}

void BoxCollider2D::OnTransformChanged() {
  NoteChanged();
}

void BoxCollider2D::NoteChanged() {
  // Moving and resizing between two syncs needs one queue entry, not two.
  if (syncQueued_) return;
  if (Physics2DWorld* world = Physics2DWorld::Find(worldSerial_)) world->Queue(*this);
}

int BoxCollider2D::layer() const {
  return gameObject() != nullptr ? gameObject()->layer() : 0;
}

Vector2 BoxCollider2D::WorldCenter(const Matrix4& m) const {
  const Vector2 colX(m[0].x, m[0].y);
  const Vector2 colY(m[1].x, m[1].y);
  const Vector2 origin(m[3].x, m[3].y);
  return origin + colX * offset_.x + colY * offset_.y;
}

void BoxCollider2D::ComputeWorldBox(Vector2& center, Vector2& halfExtents, float& angleRad) const {
  const Matrix4& m = transform()->localToWorldMatrix();
  const Vector2 colX(m[0].x, m[0].y);
  const Vector2 colY(m[1].x, m[1].y);
  center = WorldCenter(m);

  const float scaleX = glm::length(colX);
  // A zero x scale has no direction to normalise, so the width axis falls back to world x.
  const Vector2 ux = scaleX > 0 ? colX / scaleX : Vector2(1, 0);
  // Height measured across the width axis keeps the area of a skewed box.
  const float scaleY = std::abs(ux.x * colY.y - ux.y * colY.x);
  // Columns (2, 0) and (1, 3) give scales 2 and 3, so a 1 x 1 box gets half extents (1, 1.5) and
  // area 6, the same as the skewed shape.
  halfExtents = Vector2(std::abs(size_.x) * scaleX, std::abs(size_.y) * scaleY) * 0.5f;

  constexpr float kPi = std::numbers::pi_v<float>;
  float angle = std::atan2(ux.y, ux.x);
  // A box turned by 180° is the same box: fold so mirrored boxes stay exactly axis-aligned.
  if (angle > kPi * 0.5f) angle -= kPi;
  // The <= sends -90° to +90°, leaving one angle for that box.
  if (angle <= -kPi * 0.5f) angle += kPi;
  angleRad = angle;
}

OrientedBox2D BoxCollider2D::worldBox() const {
  Vector2 center, half;
  float angle = 0;
  ComputeWorldBox(center, half, angle);
  return OrientedBox2D{center, half * 2.0f, angle * kRadToDeg};
}

Bounds2D BoxCollider2D::bounds() const {
  return worldBox().Bounds();
}

std::array<Vector2, 4> BoxCollider2D::WorldCorners() const {
  return worldBox().Corners();
}

void BoxCollider2D::OnEnable() {
  Physics2DWorld::Current().Add(*this);
}

void BoxCollider2D::OnDisable() {
  if (Physics2DWorld* world = Physics2DWorld::Find(worldSerial_)) world->Remove(*this);
  // Cleared after the removal, because the lookup above needs the serial.
  worldSerial_ = 0;
  entryIndex_ = -1;
}

}  // namespace engine
