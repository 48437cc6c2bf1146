/*
 * Answers ray, point, box, circle and box-sweep queries against the colliders in the physics
 * world. Each query gets the world through SyncedWorld, so queued collider changes are applied
 * before anything is tested, then narrows the candidates by bounding box, layer and an exact shape
 * test. Hits are ordered by distance where there is one and then by lowest instance id, so ties
 * don't depend on the order in which the world visits bodies. With no engine running the result is
 * empty or null. Several queries share static scratch vectors, so they must not be nested or run
 * on two threads at once.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/BoxSweep.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine::Physics2D {

namespace {
constexpr float kMinDirection = 1e-6f;

bool Finite(const Vector2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
b2Vec2 ToB2(const Vector2& v) {
  return b2Vec2(v.x, v.y);
}
Vector2 FromB2(const b2Vec2& v) {
  return Vector2(v.x, v.y);
}

using Body = Physics2DWorld::Body;

// The layer is read from the collider at query time, so it follows the GameObject.
bool Accepts(const Body& body, LayerMaskBits mask) {
  return LayerMask::Contains(mask, body.collider->layer());
}

bool LowerId(const BoxCollider2D* a, const BoxCollider2D* b) {
  return a->GetInstanceID() < b->GetInstanceID();
}

// The synced world, or null when no engine runs.
Physics2DWorld* SyncedWorld() {
  if (Engine::Current() == nullptr) return nullptr;
  Physics2DWorld& world = Physics2DWorld::Current();
  world.Sync();
  return &world;
}

SweepBox SweepBoxOf(const Body& body) {
  // SetAsBox puts (hx, hy) third.
  return SweepBox{FromB2(body.xf.p), FromB2(body.xf.q.GetXAxis()), FromB2(body.shape.m_vertices[2])};
}

// Takes the full size and halves it; a negative width or height counts as its magnitude.
SweepBox SweepBoxOf(const Vector2& center, const Vector2& size, float angleDeg) {
  const float rad = angleDeg * kDegToRad;
  return SweepBox{center, Vector2(std::cos(rad), std::sin(rad)), glm::abs(size) * 0.5f};
}

// Each world-axis reach is the sum of what both box axes project onto it. A box with half extents
// (1, 1) turned by 45° reaches about 1.414 each way, plus the margin.
b2AABB AabbOf(const SweepBox& b, float margin) {
  const Vector2 ay(-b.axisX.y, b.axisX.x);
  const Vector2 r = glm::abs(b.axisX) * b.half.x + glm::abs(ay) * b.half.y + Vector2(margin);
  b2AABB aabb;
  aabb.lowerBound = ToB2(b.center - r);
  aabb.upperBound = ToB2(b.center + r);
  return aabb;
}

// Appends to `out` and then sorts all of it, so callers pass an empty vector. The layer check
// comes first, which spares rejected bodies the exact test in `confirm`.
template <typename Confirm>
void CollectOverlaps(const Physics2DWorld& world, const b2AABB& aabb, LayerMaskBits mask, Confirm confirm,
                     std::vector<BoxCollider2D*>& out) {
  world.Query(aabb, [&](const Body& b) {
    if (Accepts(b, mask) && confirm(b)) out.push_back(b.collider);
  });
  std::sort(out.begin(), out.end(), LowerId);
}

// The bounds pick the candidates and b2TestOverlap decides. Both shapes' radii take part in that
// test, so the skin set on a query shape widens what it touches.
void OverlapShape(Physics2DWorld& world, const b2Shape& shape, const b2Transform& xf, LayerMaskBits mask,
                  std::vector<BoxCollider2D*>& out) {
  b2AABB aabb;
  shape.ComputeAABB(&aabb, xf, 0);
  CollectOverlaps(
      world, aabb, mask, [&](const Body& b) { return b2TestOverlap(&shape, 0, &b.shape, 0, xf, b.xf); }, out);
}

void OverlapBoxInto(Physics2DWorld& world, const Vector2& center, const Vector2& size, float angleDeg,
                    LayerMaskBits mask, std::vector<BoxCollider2D*>& out) {
  out.clear();
  const Vector2 half = glm::abs(size) * 0.5f;
  // NaN or infinite input finds nothing and never reaches Box2D; `out` is already empty here.
  if (!Finite(center) || !Finite(half) || !std::isfinite(angleDeg)) return;
  b2PolygonShape box;
  // The floor keeps a zero width or height from making a polygon without area, so such a box is
  // tested as a very thin one.
  box.SetAsBox(std::max(half.x, Physics2DWorld::kMinHalfExtent),
               std::max(half.y, Physics2DWorld::kMinHalfExtent));
  // SetAsBox leaves m_radius alone, so this replaces Box2D's default polygon radius.
  box.m_radius = Physics2DWorld::kSkin;
  OverlapShape(world, box, b2Transform(ToB2(center), b2Rot(angleDeg * kDegToRad)), mask, out);
}

// The bounds a point test looks in: the point grown by the skin.
b2AABB PointBounds(const Vector2& point) {
  constexpr float kSkin = Physics2DWorld::kSkin;
  b2AABB aabb;
  aabb.lowerBound = ToB2(point - Vector2(kSkin));
  aabb.upperBound = ToB2(point + Vector2(kSkin));
  return aabb;
}

// The point lies in the body's box (edges and skin included).
bool Contains(const Body& body, const Vector2& point) {
  constexpr float kSkin = Physics2DWorld::kSkin;
  const SweepBox b = SweepBoxOf(body);
  const Vector2 d = point - b.center;
  const Vector2 ay(-b.axisX.y, b.axisX.x);
  // Projecting the offset on the box's own two axes turns the test into two range checks, whatever
  // the rotation.
  return std::abs(glm::dot(d, b.axisX)) <= b.half.x + kSkin && std::abs(glm::dot(d, ay)) <= b.half.y + kSkin;
}

void OverlapPointInto(Physics2DWorld& world, const Vector2& point, LayerMaskBits mask,
                      std::vector<BoxCollider2D*>& out) {
  out.clear();
  if (!Finite(point)) return;
  CollectOverlaps(
      world, PointBounds(point), mask, [&](const Body& body) { return Contains(body, point); }, out);
}

// Validated ray: unit direction and a clamped length, or false for a ray that must not run.
bool PrepareCast(const Vector2& origin, const Vector2& direction, float& distance, Vector2& unit) {
  // Zero, negative and NaN distances are refused. Infinity passes and is cut to kMaxDistance
  // below, so an endless ray is valid input.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || !(distance > 0)) return false;
  const float len = glm::length(direction);
  // A direction this short can't be normalised reliably, so the ray doesn't run.
  if (!(len > kMinDirection)) return false;
  unit = direction / len;
  distance = std::min(distance, kMaxDistance);
  return true;
}

// Reused between calls to save an allocation per query. Users clear it before filling it and must
// take their answer out before another query refills it.
std::vector<BoxCollider2D*>& ColliderScratch() {
  static std::vector<BoxCollider2D*> scratch;
  return scratch;
}

// There is no surface to take a normal from inside a box, so the normal points back along the ray.
RaycastHit2D InsideHit(BoxCollider2D* c, const Vector2& origin, const Vector2& unit) {
  return RaycastHit2D{c, origin, -unit, 0.0f, 0.0f, origin};
}

struct RayHit {
  BoxCollider2D* collider = nullptr;
  Vector2 point{0, 0};
  Vector2 normal{0, 0};
  float fraction = 0;
};

// Keeps the closest hit (ties: lowest id), or every hit when `all` is given.
class RayCollector {
 public:
  // `all` is borrowed and must outlive the collector. Passing null selects closest-hit mode, where
  // the answer is left in `best`.
  RayCollector(LayerMaskBits mask, std::vector<RayHit>* all) : mask_(mask), all_(all) {}
  // Box2D's world ray walk, filtering by layer before the exact test.
  float operator()(const b2RayCastInput& input, const Body& body) {
    // Returning the current maxFraction tells the walk to carry on with the ray length unchanged,
    // as for a miss.
    if (!Accepts(body, mask_)) return input.maxFraction;
    b2RayCastOutput output;
    if (!body.shape.RayCast(&output, input, body.xf, 0)) return input.maxFraction;
    const float fraction = output.fraction;
    // The hit point is interpolated between the ends: fraction 0.25 of a ray from (0, 0) to (8, 0)
    // gives (2, 0).
    const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    return Report(body.collider, point, output.normal, fraction);
  }
  float Report(BoxCollider2D* collider, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    const RayHit hit{collider, FromB2(point), FromB2(normal), fraction};
    if (all_ != nullptr) {
      all_->push_back(hit);
      // Keeps the ray at full length, since clipping it would lose the boxes behind this one.
      return 1.0f;
    }
    // The null check must come first, because LowerId dereferences `best.collider`.
    if (best.collider == nullptr || fraction < best.fraction ||
        (fraction == best.fraction && LowerId(hit.collider, best.collider))) {
      best = hit;
    }
    // Clip to this hit; hits at the same distance still come through for the tie-break.
    return fraction;
  }
  // Its collider stays null until a hit is reported, which is how Raycast recognises a miss. It is
  // not filled when collecting all hits.
  RayHit best;

 private:
  LayerMaskBits mask_;
  std::vector<RayHit>* all_;
};

// The fraction is relative to the clamped distance, so callers must pass the value PrepareCast
// left behind: 0.25 of 8 is a distance of 2.
RaycastHit2D ToHit(const RayHit& h, const Vector2& origin, const Vector2& unit, float distance) {
  const float d = h.fraction * distance;
  return RaycastHit2D{h.collider, h.point, h.normal, d, h.fraction, origin + unit * d};
}

// The ray's input for Box2D, or false for a ray whose ends coincide (a tiny ray far from the
// origin rounds to that), on which Box2D asserts.
bool RayInput(const Vector2& origin, const Vector2& unit, float distance, b2RayCastInput& input) {
  input.p1 = ToB2(origin);
  input.p2 = ToB2(origin + unit * distance);
  input.maxFraction = 1.0f;
  return (input.p2 - input.p1).LengthSquared() > 0.0f;
}

void RunRay(Physics2DWorld& world, const Vector2& origin, const Vector2& unit, float distance,
            RayCollector& collector) {
  b2RayCastInput input;
  if (RayInput(origin, unit, distance, input)) world.RayCast(input, collector);
}

std::vector<RayHit>& RayHitScratch() {
  static std::vector<RayHit> scratch;
  return scratch;
}

// Expects a list sorted by id, which makes the front element the lowest id.
BoxCollider2D* First(const std::vector<BoxCollider2D*>& sorted) {
  return sorted.empty() ? nullptr : sorted.front();
}
}  // namespace

RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance,
                     LayerMaskBits layerMask) {
  Vector2 unit;
  if (!PrepareCast(origin, direction, distance, unit)) return {};
  Physics2DWorld* world = SyncedWorld();
  if (world == nullptr) return {};
  // Box2D skips the box a ray starts in; the game wants that box, at distance 0.
  std::vector<BoxCollider2D*>& inside = ColliderScratch();
  OverlapPointInto(*world, origin, layerMask, inside);
  // The list is sorted by id, so of several boxes around the origin the lowest id wins, and the
  // ray walk isn't needed.
  if (!inside.empty()) return InsideHit(inside.front(), origin, unit);
  RayCollector collector(layerMask, nullptr);
  RunRay(*world, origin, unit, distance, collector);
  if (collector.best.collider == nullptr) return {};
  return ToHit(collector.best, origin, unit, distance);
}

std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                     LayerMaskBits layerMask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, out, layerMask);
  return out;
}

// Returns the number of hits and replaces the contents of `out`, which is left empty for a ray
// that can't run.
int RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
               std::vector<RaycastHit2D>& out, LayerMaskBits layerMask) {
  out.clear();
  Vector2 unit;
  if (!PrepareCast(origin, direction, distance, unit)) return 0;
  Physics2DWorld* world = SyncedWorld();
  if (world == nullptr) return 0;
  std::vector<RayHit>& hits = RayHitScratch();
  hits.clear();
  RayCollector collector(layerMask, &hits);
  b2RayCastInput input;
  // When the ray is too short to cast, the null input still lets boxes containing the origin be
  // reported.
  const bool casts = RayInput(origin, unit, distance, input);
  // One scan for both: a box the ray starts in is hit at distance 0 and not walked again.
  world->RayCastAllFrom(
      PointBounds(origin), casts ? &input : nullptr,
      [&](const Body& body) {
        // False hands the body on to the ray walk, where the collector checks its layer again;
        // true marks it as already hit.
        if (!Accepts(body, layerMask) || !Contains(body, origin)) return false;
        out.push_back(InsideHit(body.collider, origin, unit));
        return true;
      },
      [&](const b2RayCastInput& in, const Body& body) { collector(in, body); });
  for (const RayHit& h : hits)
    out.push_back(ToHit(h, origin, unit, distance));
  // Inside hits have distance 0 and so come first; equal distances fall back to the id.
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return LowerId(a.collider, b.collider);
  });
  return static_cast<int>(out.size());
}

BoxCollider2D* OverlapBox(const Vector2& center, const Vector2& size, float angleDeg,
                          LayerMaskBits layerMask) {
  std::vector<BoxCollider2D*>& found = ColliderScratch();
  OverlapBoxAll(center, size, angleDeg, found, layerMask);
  return First(found);
}

std::vector<BoxCollider2D*> OverlapBoxAll(const Vector2& center, const Vector2& size, float angleDeg,
                                          LayerMaskBits layerMask) {
  std::vector<BoxCollider2D*> out;
  OverlapBoxAll(center, size, angleDeg, out, layerMask);
  return out;
}

int OverlapBoxAll(const Vector2& center, const Vector2& size, float angleDeg,
                  std::vector<BoxCollider2D*>& out, LayerMaskBits layerMask) {
  // Cleared before the world is fetched, so a reused vector holds no old colliders when no engine
  // runs.
  out.clear();
  Physics2DWorld* world = SyncedWorld();
  if (world != nullptr) OverlapBoxInto(*world, center, size, angleDeg, layerMask, out);
  return static_cast<int>(out.size());
}

BoxCollider2D* OverlapPoint(const Vector2& point, LayerMaskBits layerMask) {
  std::vector<BoxCollider2D*>& found = ColliderScratch();
  // The scratch may hold an earlier query's result, and without a world nothing else would clear
  // it before First reads it.
  found.clear();
  if (Physics2DWorld* world = SyncedWorld()) OverlapPointInto(*world, point, layerMask, found);
  return First(found);
}

std::vector<BoxCollider2D*> OverlapCircleAll(const Vector2& center, float radius, LayerMaskBits layerMask) {
  std::vector<BoxCollider2D*> out;
  // A negative radius finds nothing, while a radius of 0 is allowed and tests a circle as small as
  // the skin.
  if (!Finite(center) || !std::isfinite(radius) || radius < 0) return out;
  Physics2DWorld* world = SyncedWorld();
  if (world == nullptr) return out;
  b2CircleShape circle;
  circle.m_p.SetZero();
  circle.m_radius = radius + Physics2DWorld::kSkin;
  OverlapShape(*world, circle, b2Transform(ToB2(center), b2Rot(0.0f)), layerMask, out);
  return out;
}

BoxCollider2D* OverlapCircle(const Vector2& center, float radius, LayerMaskBits layerMask) {
  return First(OverlapCircleAll(center, radius, layerMask));
}

RaycastHit2D BoxCast(const Vector2& center, const Vector2& size, float angleDeg, const Vector2& direction,
                     float distance, LayerMaskBits layerMask) {
  if (!Finite(center) || !Finite(size) || !std::isfinite(angleDeg) || std::isnan(distance)) return {};
  Physics2DWorld* world = SyncedWorld();
  if (world == nullptr) return {};
  const SweepBox caster = SweepBoxOf(center, size, angleDeg);
  // A non-finite direction counts as no direction instead of failing the call, so boxes
  // overlapping at the start are still reported, with a zero normal.
  const float len = Finite(direction) ? glm::length(direction) : 0.0f;
  const bool moving = len > kMinDirection && distance > 0;
  const Vector2 unit = len > kMinDirection ? direction / len : Vector2(0, 0);

  // Boxes already overlapping at the start win at distance 0, lowest id first.
  std::vector<BoxCollider2D*>& overlapping = ColliderScratch();
  OverlapBoxInto(*world, center, size, angleDeg, layerMask, overlapping);
  if (!overlapping.empty()) {
    BoxCollider2D* c = overlapping.front();
    // worldBox gives the full size and degrees, which is the form this SweepBoxOf overload takes.
    const OrientedBox2D box = c->worldBox();
    const SweepBox target = SweepBoxOf(box.center, box.size, box.angleDeg);
    return RaycastHit2D{c, OverlapCenter(caster, target), -unit, 0.0f, 0.0f, center};
  }
  // Comes after the overlap test, so a cast of zero length still works as an overlap check.
  if (!moving) return {};

  distance = std::min(distance, kMaxDistance);
  const Vector2 translation = unit * distance;
  // The margin equals the tolerance passed to SweepBoxes, so near misses that the sweep counts as
  // contact are looked up too. A unit box going from (0, 0) to (10, 0) searches x from -0.5 to
  // 10.5, plus the margin.
  const b2AABB start = AabbOf(caster, Physics2DWorld::kSkin * 2);
  SweepBox end = caster;
  end.center += translation;
  b2AABB swept;
  swept.Combine(start, AabbOf(end, Physics2DWorld::kSkin * 2));

  RaycastHit2D best;
  // Above the sweep's range of 0..1, so the first hit is always taken and the tie-break never sees
  // a null `best.collider`.
  float bestTime = 2.0f;
  // The bounds cover the whole path, including corners a diagonal move never crosses, so each
  // candidate still needs the exact sweep.
  world->Query(swept, [&](const Body& b) {
    if (!Accepts(b, layerMask)) return;
    SweepHit hit;
    if (!SweepBoxes(caster, translation, SweepBoxOf(b), Physics2DWorld::kSkin * 2, hit)) return;
    BoxCollider2D* c = b.collider;
    if (hit.time < bestTime || (hit.time == bestTime && LowerId(c, best.collider))) {
      bestTime = hit.time;
      // Time is a fraction of the translation: 0.25 of a distance of 8 puts the caster's centre 2
      // units along the path.
      const float d = hit.time * distance;
      best = RaycastHit2D{c, hit.point, hit.normal, d, hit.time, center + unit * d};
    }
  });
  return best;
}

// Applies queued collider changes now instead of at the next query; does nothing without an
// engine.
void SyncTransforms() {
  SyncedWorld();
}

}  // namespace engine::Physics2D
