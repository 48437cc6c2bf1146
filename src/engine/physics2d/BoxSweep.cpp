#include "engine/physics2d/BoxSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {
Vector2 AxisY(const SweepBox& b) {
  return {-b.axisX.y, b.axisX.x};
}

// Half length of the box's shadow on the unit axis `n`.
float Radius(const SweepBox& b, const Vector2& n) {
  return b.half.x * std::abs(glm::dot(b.axisX, n)) + b.half.y * std::abs(glm::dot(AxisY(b), n));
}

std::array<Vector2, 4> Corners(const SweepBox& b) {
  const Vector2 hx = b.axisX * b.half.x;
  const Vector2 hy = AxisY(b) * b.half.y;
  return {b.center - hx - hy, b.center + hx - hy, b.center + hx + hy, b.center - hx + hy};
}

// Range along `t` of the corners whose height along `n` is within `slack` of `extreme`.
void FeatureSpan(const SweepBox& b, const Vector2& n, const Vector2& t, float extreme, float slack, float& lo,
                 float& hi) {
  lo = std::numeric_limits<float>::max();
  hi = std::numeric_limits<float>::lowest();
  for (const Vector2& c : Corners(b)) {
    if (std::abs(glm::dot(c, n) - extreme) > slack) continue;
    const float along = glm::dot(c, t);
    lo = std::min(lo, along);
    hi = std::max(hi, along);
  }
}
}  // namespace

bool SweepBoxes(const SweepBox& mover, const Vector2& translation, const SweepBox& target, float tolerance,
                SweepHit& out) {
  const std::array<Vector2, 4> axes{mover.axisX, AxisY(mover), target.axisX, AxisY(target)};
  float enter = 0;
  float exit = 1;
  Vector2 enterNormal{0, 0};
  bool enteredLater = false;
  for (const Vector2& n : axes) {
    const float gapCenter = glm::dot(target.center - mover.center, n);
    const float reach = Radius(mover, n) + Radius(target, n) + tolerance;
    const float speed = glm::dot(translation, n);
    // Overlap on this axis while |gapCenter - speed * t| <= reach.
    if (speed == 0.0f) {
      if (std::abs(gapCenter) > reach) return false;
      continue;
    }
    float t0 = (gapCenter - reach) / speed;
    float t1 = (gapCenter + reach) / speed;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enteredLater = true;
      // The mover approaches along +n when speed > 0, so the target's face looks along -n.
      enterNormal = speed > 0 ? -n : n;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  out.time = enter;
  out.startedTouching = !enteredLater;
  if (!enteredLater) {
    const float len = glm::length(translation);
    enterNormal = len > 0 ? -translation / len : Vector2(0, 0);
  }
  out.normal = enterNormal;
  SweepBox moved = mover;
  moved.center += translation * enter;
  out.point = enteredLater ? ContactPoint(moved, target, enterNormal) : OverlapCenter(mover, target);
  return true;
}

Vector2 OverlapCenter(const SweepBox& a, const SweepBox& b) {
  const Vector2 ex(1, 0), ey(0, 1);
  const Vector2 ra(Radius(a, ex), Radius(a, ey));
  const Vector2 rb(Radius(b, ex), Radius(b, ey));
  const Vector2 lo = glm::max(a.center - ra, b.center - rb);
  const Vector2 hi = glm::min(a.center + ra, b.center + rb);
  return (lo + hi) * 0.5f;
}

Vector2 ContactPoint(const SweepBox& mover, const SweepBox& target, const Vector2& normal) {
  const Vector2 tangent(-normal.y, normal.x);
  // The target's face towards the mover, the mover's face towards the target.
  const float targetTop = glm::dot(target.center, normal) + Radius(target, normal);
  const float moverBottom = glm::dot(mover.center, normal) - Radius(mover, normal);
  // Corners within this of the face belong to it (a flat face has two, a corner one).
  const float slack = 1e-3f * (1.0f + std::max(glm::length(target.half), glm::length(mover.half)));
  float tLo, tHi, mLo, mHi;
  FeatureSpan(target, normal, tangent, targetTop, slack, tLo, tHi);
  FeatureSpan(mover, normal, tangent, moverBottom, slack, mLo, mHi);
  float lo = std::max(tLo, mLo);
  float hi = std::min(tHi, mHi);
  if (lo > hi) std::swap(lo, hi);  // features just miss each other numerically: take the gap's middle
  return normal * targetTop + tangent * ((lo + hi) * 0.5f);
}

}  // namespace engine
