/*
 * Overlaps canvas rectangles and extracts, inverts and applies the 2D affine maps that carry UI
 * geometry between spaces.
 */
#include "engine/ui/UIMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b) {
  CanvasRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
  // Strict comparisons: rectangles that only share an edge keep their real, zero-thickness overlap
  // instead of falling back to a.min.
  if (r.max.x < r.min.x || r.max.y < r.min.y) return {a.min, a.min};
  return r;
}

Affine2 AffineFromMatrix(const Matrix4& m) {
  // glm is column-major: m[column][row].
  return Affine2{m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
}

bool TryInvert(const Affine2& a, Affine2& out) {
  const float det = a.xx * a.yy - a.xy * a.yx;
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  Affine2 r;
  r.xx = a.yy * inv;
  r.xy = -a.xy * inv;
  r.yx = -a.yx * inv;
  r.yy = a.xx * inv;
  r.x0 = -(r.xx * a.x0 + r.xy * a.y0);
  r.y0 = -(r.yx * a.x0 + r.yy * a.y0);
  // Copied out last, so `a` and `out` may be the same object.
  out = r;
  return true;
}

CanvasRect TransformBounds(const Affine2& a, const CanvasRect& rect) {
  const Vector2 corners[4] = {a.Apply(rect.min), a.Apply({rect.max.x, rect.min.y}), a.Apply(rect.max),
                              a.Apply({rect.min.x, rect.max.y})};
  // Mapping just min and max could miss part of a rotated rectangle.
  CanvasRect out{corners[0], corners[0]};
  for (const Vector2& c : corners) {
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  return out;
}

}  // namespace engine
