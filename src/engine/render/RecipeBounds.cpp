/*
 * Computes axis-aligned boxes for shapes, strokes included, and unites them to test a whole recipe
 * against its canvas. ShapeBounds drives the work: GeometryBox boxes the transformed outline, Grow
 * widens it by the stroke's half width, and AddStrokeCorners then adds miter tips and square cap
 * corners as points. Curve extremes come from the zeros of the derivative, not from sampling. Box
 * carries the running result and starts out inverted, so a shape without geometry stays
 * recognisable as empty until it turns into nullopt or a zero Rect.
 */
#include "engine/render/RecipeBounds.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// Starts with low at +infinity and high at -infinity, so the first Add sets both corners without a
// special case. Add updates both axes together, which is why Empty can test x alone. A single
// point gives a box of zero size that is not empty.
struct Box {
  Vector2 low = Vector2(std::numeric_limits<float>::infinity());
  Vector2 high = Vector2(-std::numeric_limits<float>::infinity());

  bool Empty() const { return low.x > high.x; }
  void Add(Vector2 p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  void Add(const Box& other) {
    // Adding an empty box's infinite corners as points would stretch this box to infinity.
    if (other.Empty()) return;
    Add(other.low);
    Add(other.high);
  }
  void Grow(Vector2 half) {
    if (Empty()) return;
    low -= half;
    high += half;
  }
  // The empty case is caught here so that infinities never reach a Rect.
  Rect ToRect() const { return Empty() ? Rect{} : Rect{low.x, low.y, high.x - low.x, high.y - low.y}; }
};

// Half extents of a disc of `radius` (in shape space) after the transform's linear part.
Vector2 DiscHalfExtents(const Affine2& m, float radius) {
  // Each output axis sees the disc's edge as radius * (a cos + b sin), whose maximum is radius *
  // hypot(a, b). Rotation alone therefore leaves the radius as it is, while a scale of 2 along x
  // turns radius 3 into half extents (6, 3).
  return {radius * std::hypot(m.xx, m.xy), radius * std::hypot(m.yx, m.yy)};
}

// Adds the extrema of a quadratic or cubic Bezier along both axes.
void AddQuadExtrema(Box& box, Vector2 p0, Vector2 p1, Vector2 p2) {
  for (int axis = 0; axis < 2; ++axis) {
    // The derivative along one axis is zero at t = (p0 - p1) / (p0 - 2 p1 + p2). For 0, 10, 0 that
    // is -10 / -20 = 0.5, where the curve reaches 5, half the control point's height. A
    // denominator near zero means the axis changes at a constant rate, so its extremes are the end
    // points, which PathBox adds itself.
    const float denominator = p0[axis] - 2 * p1[axis] + p2[axis];
    if (std::fabs(denominator) < kTiny) continue;
    const float t = (p0[axis] - p1[axis]) / denominator;
    if (t > 0 && t < 1) {
      const float u = 1 - t;
      box.Add(u * u * p0 + 2 * u * t * p1 + t * t * p2);
    }
  }
}

void AddCubicExtrema(Box& box, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3) {
  const auto at = [&](float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
  };
  for (int axis = 0; axis < 2; ++axis) {
    const float a = p1[axis] - p0[axis];
    const float b = p2[axis] - p1[axis];
    const float c = p3[axis] - p2[axis];
    // A third of the derivative is qa t^2 + qb t + qc, built from the differences between
    // neighbouring control points. For 0, 10, 10, 0 the differences are 10, 0, -10, so qa is 0, qb
    // is -20 and qc is 10; the linear branch gives t = 0.5, where the curve reaches 7.5.
    const float qa = a - 2 * b + c;
    const float qb = 2 * (b - a);
    const float qc = a;
    float roots[2];
    int count = 0;
    if (std::fabs(qa) < kTiny) {
      if (std::fabs(qb) > kTiny) roots[count++] = -qc / qb;
    } else {
      const float discriminant = qb * qb - 4 * qa * qc;
      // A negative discriminant means the curve never turns back along this axis, so its end
      // points are enough.
      if (discriminant >= 0) {
        const float root = std::sqrt(discriminant);
        roots[count++] = (-qb + root) / (2 * qa);
        roots[count++] = (-qb - root) / (2 * qa);
      }
    }
    for (int i = 0; i < count; ++i) {
      if (roots[i] > 0 && roots[i] < 1) box.Add(at(roots[i]));
    }
  }
}

// A drawing segment of a sub-path with its end tangents (shape space).
struct Piece {
  Vector2 start, end;
  Vector2 startTangent, endTangent;  // unit
};

// Returns the unit direction to the first target that does not coincide with `from`, or a zero
// vector when they all do. The fallbacks matter for curves whose control point sits on an end
// point: the tangent there is set by the next distinct point.
Vector2 FirstDirection(Vector2 from, std::initializer_list<Vector2> towards) {
  for (Vector2 p : towards) {
    const Vector2 d = p - from;
    if (glm::dot(d, d) > kTiny * kTiny) return glm::normalize(d);
  }
  return {0, 0};
}

struct SubPath {
  std::vector<Piece> pieces;
  bool closed = false;
};

std::vector<SubPath> SplitSubPaths(const VectorPath& path) {
  std::vector<SubPath> result;
  Vector2 current = {0, 0};
  Vector2 start = {0, 0};
  SubPath open;
  // Ends the sub-path being collected. Closing adds the straight edge back to the start as a piece
  // of its own, unless the pen is already there, in which case the last drawn piece meets the
  // first one directly.
  const auto finish = [&](bool closed) {
    if (closed) {
      const Vector2 d = FirstDirection(current, {start});
      if (d != Vector2{0, 0}) open.pieces.push_back({current, start, d, d});
    }
    open.closed = closed;
    // Sub-paths without pieces are dropped, so AddStrokeCorners can rely on n - 1, front() and
    // back() being valid.
    if (!open.pieces.empty()) result.push_back(std::move(open));
    open = {};
  };
  for (const PathSegment& s : path.segments) {
    const auto& p = s.points;
    switch (s.verb) {
      case PathVerb::Move:
        finish(false);
        current = start = p[0];
        break;
      case PathVerb::Line:
      case PathVerb::Quad:
      case PathVerb::Cubic: {
        Vector2 end = p[0];
        Vector2 startTangent = FirstDirection(current, {p[0]});
        Vector2 endTangent = startTangent;
        if (s.verb == PathVerb::Quad) {
          end = p[1];
          startTangent = FirstDirection(current, {p[0], end});
          // Looks backwards from the end point, so the result is negated to point along the
          // direction of travel like startTangent.
          endTangent = -FirstDirection(end, {p[0], current});
        } else if (s.verb == PathVerb::Cubic) {
          end = p[2];
          startTangent = FirstDirection(current, {p[0], p[1], end});
          endTangent = -FirstDirection(end, {p[1], p[0], current});
        }
        // Zero-length pieces have no direction and take no part in joins.
        if (startTangent != Vector2{0, 0}) open.pieces.push_back({current, end, startTangent, endTangent});
        current = end;
        break;
      }
      case PathVerb::Close:
        finish(true);
        // Drawing that follows a close without a new move starts from the sub-path's start;
        // PathBox keeps the same rule.
        current = start;
        break;
    }
  }
  finish(false);
  return result;
}

// Miter tips and square cap corners stick out further than half the width; add them.
void AddStrokeCorners(Box& box, const VectorPath& path, const ShapeStroke& stroke, const Affine2& m) {
  const float hw = stroke.width * 0.5f;
  for (const SubPath& sub : SplitSubPaths(path)) {
    const std::size_t n = sub.pieces.size();
    if (stroke.join == LineJoin::Miter) {
      // An open sub-path has no join between its last and first piece; a closed one does, and the
      // modulo below wraps round to it.
      const std::size_t joins = sub.closed ? n : n - 1;
      for (std::size_t i = 0; i < joins; ++i) {
        const Piece& in = sub.pieces[i];
        const Piece& out = sub.pieces[(i + 1) % n];
        const Vector2 d1 = in.endTangent;
        const Vector2 d2 = out.startTangent;
        // The angle between the reversed incoming and the outgoing direction is the corner's
        // interior angle; sin(angle / 2) follows from the half-angle formula. A right angle has
        // cosine 0, sinHalf about 0.707 and ratio about 1.414, so the tip lies 1.414 half widths
        // from the corner.
        const float cosInterior = glm::dot(-d1, d2);
        const float sinHalf = std::sqrt(std::max(0.0f, (1 - cosInterior) * 0.5f));
        // A reversal would divide by zero below, and for a straight continuation d1 - d2 is too
        // short to normalize.
        if (sinHalf < kTiny || cosInterior < -1 + 1e-5f) continue;  // reversal or straight on
        const float ratio = 1 / sinHalf;
        if (ratio > stroke.miterLimit) continue;  // drawn as a bevel
        // The tip is found in shape space and transformed afterwards, because the stroke width is
        // subject to the shape's transform too.
        box.Add(m.Apply(in.end + glm::normalize(d1 - d2) * hw * ratio));
      }
    }
    if (stroke.cap == LineCap::Square && !sub.closed) {
      // `outward` must be a unit vector leading away from the line. The two corners lie hw *
      // sqrt(2) from the end point, beyond the disc that Grow has allowed for.
      const auto addCap = [&](Vector2 p, Vector2 outward) {
        const Vector2 normal = {-outward.y, outward.x};
        box.Add(m.Apply(p + outward * hw + normal * hw));
        box.Add(m.Apply(p + outward * hw - normal * hw));
      };
      addCap(sub.pieces.front().start, -sub.pieces.front().startTangent);
      addCap(sub.pieces.back().end, sub.pieces.back().endTangent);
    }
  }
}

// Transforms the control points first and looks for extremes afterwards. An affine map of a Bezier
// is the Bezier of the mapped points, so the box stays tight under rotation, which boxing first
// and transforming the box would not.
Box PathBox(const VectorPath& path, const Affine2& m) {
  Box box;
  Vector2 current = {0, 0};
  Vector2 start = {0, 0};
  for (const PathSegment& s : path.segments) {
    const auto& p = s.points;
    switch (s.verb) {
      case PathVerb::Move:
        // A move adds no point, so a path made of moves alone yields an empty box.
        current = start = m.Apply(p[0]);
        break;
      case PathVerb::Line:
        box.Add(current);
        current = m.Apply(p[0]);
        box.Add(current);
        break;
      case PathVerb::Quad: {
        const Vector2 c = m.Apply(p[0]);
        const Vector2 end = m.Apply(p[1]);
        box.Add(current);
        box.Add(end);
        AddQuadExtrema(box, current, c, end);
        current = end;
        break;
      }
      case PathVerb::Cubic: {
        const Vector2 c1 = m.Apply(p[0]);
        const Vector2 c2 = m.Apply(p[1]);
        const Vector2 end = m.Apply(p[2]);
        box.Add(current);
        box.Add(end);
        AddCubicExtrema(box, current, c1, c2, end);
        current = end;
        break;
      }
      case PathVerb::Close:
        // The closing edge runs between two points already in the box.
        current = start;
        break;
    }
  }
  return box;
}

VectorPath RectOutline(const Rect& r) {
  VectorPath path;
  path.MoveTo({r.x, r.y})
      .LineTo({r.Right(), r.y})
      .LineTo({r.Right(), r.Bottom()})
      .LineTo({r.x, r.Bottom()})
      .Close();
  return path;
}

Box EllipseBox(Vector2 center, Vector2 radii, const Affine2& m) {
  Box box;
  // The centre goes in first because Grow ignores an empty box. The half extents are those of a
  // unit circle scaled by the radii and then transformed.
  box.Add(m.Apply(center));
  box.Grow({std::hypot(m.xx * radii.x, m.xy * radii.y), std::hypot(m.yx * radii.x, m.yy * radii.y)});
  return box;
}

// The shape's outline box under `m`, without stroke.
Box GeometryBox(const ShapeGeometry& geometry, const Affine2& m) {
  if (const auto* path = std::get_if<VectorPath>(&geometry)) return PathBox(*path, m);
  if (const auto* ellipse = std::get_if<EllipseGeometry>(&geometry)) {
    return EllipseBox(ellipse->center, ellipse->radii, m);
  }
  if (const auto* circle = std::get_if<CircleGeometry>(&geometry)) {
    return EllipseBox(circle->center, {circle->radius, circle->radius}, m);
  }
  // A rounded rect is its inner rect swept by a disc of the corner radius.
  const auto& rect = std::get<RectGeometry>(geometry);
  const float r = rect.cornerRadius;
  // With box 0,0,10,6 and radius 2 the inner rect is 2,2,6,2; growing it by 2 restores 0..10 and
  // 0..6. Under rotation this leaves out the cut corners that the plain rect would include.
  const Rect inner{rect.box.x + r, rect.box.y + r, rect.box.w - 2 * r, rect.box.h - 2 * r};
  Box box = PathBox(RectOutline(inner), m);
  box.Grow(DiscHalfExtents(m, r));
  return box;
}

}  // namespace

Rect LocalGeometryBounds(const RecipeShape& shape) {
  return GeometryBox(shape.geometry, Affine2{}).ToRect();
}

std::optional<Rect> ShapeBounds(const RecipeShape& shape) {
  const bool filled = shape.fill.kind != FillKind::None;
  if ((!filled && !shape.stroke) || shape.opacity <= 0) return std::nullopt;
  const Affine2 m = shape.transform.Matrix();
  Box box = GeometryBox(shape.geometry, m);
  if (shape.stroke) {
    // The stroke sweeps a disc of half its width along the outline (exact for round joins and
    // caps, an upper bound for butt caps and bevels); corners that reach further come next.
    box.Grow(DiscHalfExtents(m, shape.stroke->width * 0.5f));
    // Corners are added after Grow since they are final points; growing afterwards would push them
    // out by another half width. Ellipses, circles and rounded rects have no sharp corners or open
    // ends to add.
    if (const auto* path = std::get_if<VectorPath>(&shape.geometry)) {
      AddStrokeCorners(box, *path, *shape.stroke, m);
    } else if (const auto* rect = std::get_if<RectGeometry>(&shape.geometry);
               rect && rect->cornerRadius == 0) {
      AddStrokeCorners(box, RectOutline(rect->box), *shape.stroke, m);
    }
  }
  // Reached by a visible shape whose path draws nothing.
  if (box.Empty()) return std::nullopt;
  return box.ToRect();
}

Rect RecipeBounds(const SpriteRecipe& recipe) {
  Box box;
  for (const RecipeShape& shape : recipe.shapes) {
    if (const std::optional<Rect> bounds = ShapeBounds(shape)) {
      box.Add(Vector2{bounds->x, bounds->y});
      box.Add(Vector2{bounds->Right(), bounds->Bottom()});
    }
  }
  return box.ToRect();
}

bool FitsCanvas(const SpriteRecipe& recipe, float tolerance) {
  const Rect bounds = RecipeBounds(recipe);
  if (bounds == Rect{}) return true;
  // With a tolerance of 0.5 and a canvas 64 wide, x may run from -0.5 to 64.5, limits included.
  return bounds.x >= -tolerance && bounds.y >= -tolerance &&
         bounds.Right() <= static_cast<float>(recipe.canvas.width) + tolerance &&
         bounds.Bottom() <= static_cast<float>(recipe.canvas.height) + tolerance;
}

}  // namespace engine
