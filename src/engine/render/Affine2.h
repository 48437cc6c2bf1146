#pragma once
// 2D affine transform laid out like the vector baker's matrices:
//   x' = xx * x + xy * y + x0
//   y' = yx * x + yy * y + y0

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
  float xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

  static Affine2 Translation(Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
  static Affine2 Scale(Vector2 factor) { return {factor.x, 0, 0, factor.y, 0, 0}; }
  // Positive degrees turn clockwise on screen, because y points down.
  static Affine2 Rotation(float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {c, s, -s, c, 0, 0};
  }

  Vector2 Apply(Vector2 p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
  // Direction vectors ignore the translation.
  Vector2 ApplyLinear(Vector2 v) const { return {xx * v.x + xy * v.y, yx * v.x + yy * v.y}; }

  // `*this` applied after `rhs`.
  Affine2 operator*(const Affine2& rhs) const {
    return {xx * rhs.xx + xy * rhs.yx, yx * rhs.xx + yy * rhs.yx,      xx * rhs.xy + xy * rhs.yy,
            yx * rhs.xy + yy * rhs.yy, xx * rhs.x0 + xy * rhs.y0 + x0, yx * rhs.x0 + yy * rhs.y0 + y0};
  }

  friend bool operator==(const Affine2&, const Affine2&) = default;
};

}  // namespace engine
