#pragma once
// Collision queries against the live BoxCollider2Ds of the running engine. Units are world
// units, angles degrees, directions need not be normalised. Masks select layers by bit
// (LayerMask::GetMask). Every query first syncs the colliders whose transform, size, offset
// or layer changed, so results always match the current transforms.
//
// Conventions:
// - Touching counts: boxes closer than 0.002 units overlap, a point on an edge is inside.
// - Ties (equal distance) and "first collider" answers go to the lowest instance id, so results
//   do not depend on creation or memory order.
// - A ray with a zero direction or a distance ≤ 0 hits nothing (BoxCast: see there); so does any
//   query given NaN or infinite coordinates. Distances above kMaxDistance (the default is
//   infinity) are cut to kMaxDistance.
// - A ray that starts inside (or on the edge of) a box hits it at distance 0, at the origin,
//   with the normal facing back along the ray.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class BoxCollider2D;

namespace Physics2D {

inline constexpr float kMaxDistance = 100000.0f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The closest collider hit by the ray from `origin` along `direction` within `distance`.
RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = kInfinity,
                     LayerMaskBits layerMask = LayerMask::kAll);
// Every collider the ray hits, closest first (each collider once).
std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                     float distance = kInfinity, LayerMaskBits layerMask = LayerMask::kAll);
// Same, into `out` (cleared first; reuse it to avoid allocations). Returns the count.
int RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
               std::vector<RaycastHit2D>& out, LayerMaskBits layerMask = LayerMask::kAll);

// The collider with the lowest instance id overlapping the box (centre, full size, angle), or null.
BoxCollider2D* OverlapBox(const Vector2& center, const Vector2& size, float angleDeg,
                          LayerMaskBits layerMask = LayerMask::kAll);
// All colliders overlapping the box, by instance id.
std::vector<BoxCollider2D*> OverlapBoxAll(const Vector2& center, const Vector2& size, float angleDeg,
                                          LayerMaskBits layerMask = LayerMask::kAll);
// Same, into `out` (cleared first; reuse it to avoid allocations). Returns the count.
int OverlapBoxAll(const Vector2& center, const Vector2& size, float angleDeg,
                  std::vector<BoxCollider2D*>& out, LayerMaskBits layerMask = LayerMask::kAll);

// The lowest-id collider containing the point (edges included), or null.
BoxCollider2D* OverlapPoint(const Vector2& point, LayerMaskBits layerMask = LayerMask::kAll);
// Colliders overlapping the circle: the lowest-id one / all of them by instance id.
BoxCollider2D* OverlapCircle(const Vector2& center, float radius, LayerMaskBits layerMask = LayerMask::kAll);
std::vector<BoxCollider2D*> OverlapCircleAll(const Vector2& center, float radius,
                                             LayerMaskBits layerMask = LayerMask::kAll);

// Sweeps the box (centre, full size, angle) along `direction` for `distance` and returns the
// first collider it meets (swept exactly, not sampled). Colliders the box overlaps at the start
// are hit at distance 0 with the point at the centre of the overlap of both boxes' bounds.
// With a zero direction or a distance ≤ 0 it is an OverlapBox reporting such a hit (normal
// zero when there is no direction).
RaycastHit2D BoxCast(const Vector2& center, const Vector2& size, float angleDeg, const Vector2& direction,
                     float distance = kInfinity, LayerMaskBits layerMask = LayerMask::kAll);

// Brings the physics world up to date now (queries do this themselves).
void SyncTransforms();

}  // namespace Physics2D
}  // namespace engine
