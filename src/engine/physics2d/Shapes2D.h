#pragma once
// Small geometry records used by the physics queries. World units, angles in degrees.

#include <array>

#include "engine/core/Math.h"

namespace engine {

// Axis-aligned box.
struct Bounds2D {
  Vector2 min{0, 0};
  Vector2 max{0, 0};

  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
  // Edges count as inside.
  bool Contains(const Vector2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // Touching edges count as overlap.
  bool Overlaps(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// A rectangle turned by `angleDeg` (counter-clockwise) about its centre.
struct OrientedBox2D {
  Vector2 center{0, 0};
  Vector2 size{0, 0};
  float angleDeg = 0;

  // Corners counter-clockwise, starting at the local (-x, -y) corner.
  std::array<Vector2, 4> Corners() const;
  Bounds2D Bounds() const;
};

}  // namespace engine
