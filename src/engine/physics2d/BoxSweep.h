#pragma once
// Exact sweep of one rectangle moving in a straight line against a resting one (separating
// axes over time). Used by Physics2D::BoxCast; plain maths, no Box2D.

#include "engine/core/Math.h"

namespace engine {

struct SweepBox {
  Vector2 center{0, 0};
  Vector2 axisX{1, 0};  // unit vector along the box's width; the height axis is its left normal
  Vector2 half{0, 0};   // half width, half height
};

struct SweepHit {
  float time = 0;        // 0..1 along the translation
  Vector2 normal{0, 0};  // unit, pointing from the target towards the mover
  Vector2 point{0, 0};   // a point of the contact, on the target's side
  bool startedTouching = false;
};

// Moves `mover` by `translation` and reports the first moment it comes within `tolerance`
// (world units) of `target`. Boxes already that close at the start hit at time 0 with
// startedTouching set. Returns false when they never meet on the way.
bool SweepBoxes(const SweepBox& mover, const Vector2& translation, const SweepBox& target, float tolerance,
                SweepHit& out);

// The centre of the overlap of the two boxes' axis-aligned bounds: the contact point reported for
// boxes that already overlap.
Vector2 OverlapCenter(const SweepBox& a, const SweepBox& b);

// A representative contact point between two boxes that touch across the plane with normal
// `normal` (pointing from target to mover): the middle of the touching features.
Vector2 ContactPoint(const SweepBox& mover, const SweepBox& target, const Vector2& normal);

}  // namespace engine
