/*
 * Works out the corners of a turned rectangle and, from them, the axis-aligned box around it.
 */
#include "engine/physics2d/Shapes2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::array<Vector2, 4> OrientedBox2D::Corners() const {
  const float rad = angleDeg * kDegToRad;
  const Vector2 ux(std::cos(rad), std::sin(rad));
  const Vector2 uy(-ux.y, ux.x);
  const Vector2 hx = ux * (size.x * 0.5f);
  const Vector2 hy = uy * (size.y * 0.5f);
  return {center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy};
}

// A 4 x 2 box at the origin turned by 90 degrees gives about (-1, -2) to (1, 2).
Bounds2D OrientedBox2D::Bounds() const {
  const std::array<Vector2, 4> c = Corners();
  Bounds2D b{c[0], c[0]};
  for (const Vector2& p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

}  // namespace engine
