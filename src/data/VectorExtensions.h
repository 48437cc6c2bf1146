#pragma once
// Small vector and transform conveniences used by hit reactions and stage scrolling.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace TransformExtensions {
// Set one coordinate of the world position, keeping the other two.
void SetX(engine::Transform* transform, float x);
void SetY(engine::Transform* transform, float y);
void SetZ(engine::Transform* transform, float z);
}  // namespace TransformExtensions

namespace Vector2Extensions {
inline constexpr float DegToRad = 0.017453292f;
// Counter-clockwise rotation.
engine::Vector2 RotateRadians(const engine::Vector2& v, float radians);
engine::Vector2 RotateDegrees(const engine::Vector2& v, float degrees);
engine::Vector3 ToVector3(const engine::Vector2& v, float z = 0);
}  // namespace Vector2Extensions

namespace Vector3Extensions {
engine::Vector3 RotateRadians(const engine::Vector3& v, float radians);  // about z, keeps z
engine::Vector3 RotateDegrees(const engine::Vector3& v, float degrees);
engine::Vector2 ToVector2XY(const engine::Vector3& v);
}  // namespace Vector3Extensions
