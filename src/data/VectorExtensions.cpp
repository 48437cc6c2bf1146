/*
 * Helpers that change one world coordinate of a transform, rotate vectors in the XY plane and
 * convert between 2D and 3D. The rotations all end in the 2D radian version, so the formula exists
 * once.
 */
#include "data/VectorExtensions.h"

#include <cmath>

namespace TransformExtensions {
// Reads the whole position, replaces one part and writes it back, so `t` must not be null. SetY
// and SetZ work the same way.
void SetX(engine::Transform* t, float x) {
  engine::Vector3 p = t->position();
  p.x = x;
  t->SetPosition(p);
}
void SetY(engine::Transform* t, float y) {
  engine::Vector3 p = t->position();
  p.y = y;
  t->SetPosition(p);
}
void SetZ(engine::Transform* t, float z) {
  engine::Vector3 p = t->position();
  p.z = z;
  t->SetPosition(p);
}
}  // namespace TransformExtensions

namespace Vector2Extensions {
// Applies the standard rotation matrix: (1, 0) turned by a quarter turn gives about (0, 1). The
// length is kept, apart from rounding.
engine::Vector2 RotateRadians(const engine::Vector2& v, float r) {
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
engine::Vector2 RotateDegrees(const engine::Vector2& v, float degrees) { return RotateRadians(v, degrees * DegToRad); }
engine::Vector3 ToVector3(const engine::Vector2& v, float z) { return {v.x, v.y, z}; }
}  // namespace Vector2Extensions

namespace Vector3Extensions {
// Only x and y go through the 2D rotation; z is copied unchanged.
engine::Vector3 RotateRadians(const engine::Vector3& v, float radians) {
  engine::Vector2 r = Vector2Extensions::RotateRadians({v.x, v.y}, radians);
  return {r.x, r.y, v.z};
}
engine::Vector3 RotateDegrees(const engine::Vector3& v, float degrees) {
  return RotateRadians(v, degrees * Vector2Extensions::DegToRad);
}
engine::Vector2 ToVector2XY(const engine::Vector3& v) { return {v.x, v.y}; }
}  // namespace Vector3Extensions
