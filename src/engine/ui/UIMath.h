#pragma once
// Plane geometry shared by the UI: rectangles in canvas space and 2D affine maps.
//
// Canvas space: canvas units (the reference resolution, 1280×720 by default), origin at the
// bottom-left corner of the canvas, x right, y UP — the same handedness as the world, so rotations
// and scales of UI transforms behave like those of world objects. Drawing converts to output
// pixels (y down) at the last moment.

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine {

// Axis-aligned rectangle in canvas space: `min` is the bottom-left corner, `max` the top-right.
struct CanvasRect {
  Vector2 min{0.0f, 0.0f};
  Vector2 max{0.0f, 0.0f};

  static constexpr CanvasRect FromMinSize(Vector2 minCorner, Vector2 size) {
    return {minCorner, minCorner + size};
  }
  constexpr float width() const { return max.x - min.x; }
  constexpr float height() const { return max.y - min.y; }
  constexpr Vector2 size() const { return max - min; }
  constexpr Vector2 center() const { return (min + max) * 0.5f; }
  // Edges count as inside.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  friend constexpr bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// The overlap of two rectangles; empty (zero size at a's min) when they do not meet.
CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b);

// The x/y part of a 4×4 transform matrix (z is ignored).
Affine2 AffineFromMatrix(const Matrix4& m);
// Inverse of `a`; false (and `out` untouched) when it is singular, e.g. a zero scale.
bool TryInvert(const Affine2& a, Affine2& out);
// Bounding box of `rect` after mapping its four corners through `a`.
CanvasRect TransformBounds(const Affine2& a, const CanvasRect& rect);

}  // namespace engine
