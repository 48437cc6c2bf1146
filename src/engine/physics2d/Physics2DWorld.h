#pragma once
// The mirror of the live colliders that queries run against (internal to physics2d). Each
// collider is a Box2D box shape at the box's world centre and angle; the exact tests are Box2D's.
// A battle has a few dozen boxes, nearly all moving every frame, so a flat scan of packed
// bounds beats keeping a tree up to date (Box2D's world re-inserted every moved body).
//
// One world exists at a time, owned by Current(): it is rebuilt empty when Engine::Current()
// changes. Colliders remember the world's serial so a collider of an older world never touches
// the new one.

#include <box2d/b2_polygon_shape.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class Engine;

class Physics2DWorld {
 public:
  // Boxes closer than twice this (world units) count as touching; also the point-test margin.
  static constexpr float kSkin = 0.001f;
  // Half extents below this leave a collider without a shape (it hits nothing).
  static constexpr float kMinHalfExtent = 0.0001f;

  // What queries see of a collider with a usable box.
  struct Body {
    BoxCollider2D* collider = nullptr;
    b2PolygonShape shape;
    b2Transform xf{};
    // Exact bounds of the shape (skin included).
    b2AABB aabb{b2Vec2(0, 0), b2Vec2(0, 0)};
  };

  // The world of the running engine (created on first use).
  static Physics2DWorld& Current();
  // The current world if its serial is `serial`, else null. Never creates a world.
  static Physics2DWorld* Find(std::uint64_t serial);

  explicit Physics2DWorld(std::uint64_t serial);
  ~Physics2DWorld();
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  void Add(BoxCollider2D& collider);
  void Remove(BoxCollider2D& collider);
  // Brings every body up to date with its collider; only colliders queued since the last sync
  // (moved, resized, added) are looked at.
  void Sync();
  // Marks a member collider for the next sync.
  void Queue(BoxCollider2D& collider);

  // Calls fn(const Body&) for every body whose exact bounds touch `aabb`.
  template <typename Fn>
  void Query(const b2AABB& aabb, Fn&& fn) const;
  // Box2D's tree ray walk over the bodies: fn(const b2RayCastInput&, const Body&) returns the new
  // max fraction (0 stops, input.maxFraction goes on unclipped).
  template <typename Fn>
  void RayCast(const b2RayCastInput& input, Fn&& fn) const;
  // A ray that keeps every hit (so never clips) and Query(`start`) in one scan: each body
  // touching `start` goes to onStart(body), which says whether it takes it; each body not taken
  // that the ray walk would test goes to onRay(*input, body). A null `input` casts no ray.
  template <typename Start, typename Ray>
  void RayCastAllFrom(const b2AABB& start, const b2RayCastInput* input, Start&& onStart, Ray&& onRay) const;

  std::uint64_t serial() const { return serial_; }
  std::size_t colliderCount() const { return entries_.size(); }

 private:
  struct Entry {
    Body body;
    bool inWorld = false;  // false while the box is unusable
    std::uint64_t transformVersion = 0;
    Vector2 size{0, 0};
    Vector2 offset{0, 0};
    Vector2 half{0, 0};
    Vector2 center{0, 0};
    float angle = 0;
    // The world matrix's x and y axes the box was last measured with.
    Vector2 axisX{0, 0};
    Vector2 axisY{0, 0};
  };

  // The pruning of b2DynamicTree::RayCast, leaf by leaf, for the ray clipped at a max fraction.
  class RayPrune {
   public:
    explicit RayPrune(const b2RayCastInput& input) : p1_(input.p1), p2_(input.p2) {
      b2Vec2 r = p2_ - p1_;
      r.Normalize();
      v_ = b2Cross(1.0f, r);
      absV_ = b2Abs(v_);
      Clip(input.maxFraction);
    }
    void Clip(float maxFraction) {
      const b2Vec2 t = p1_ + maxFraction * (p2_ - p1_);
      segment_.lowerBound = b2Min(p1_, t);
      segment_.upperBound = b2Max(p1_, t);
    }
    // Bounds of the ray up to the current max fraction; MayHit is false for boxes not touching it.
    const b2AABB& segment() const { return segment_; }
    bool MayHit(const b2AABB& box) const {
      if (!Touch(box, segment_)) return false;
      const b2Vec2 c = box.GetCenter();
      const b2Vec2 h = box.GetExtents();
      return !(b2Abs(b2Dot(v_, p1_ - c)) - b2Dot(absV_, h) > 0.0f);
    }

   private:
    b2Vec2 p1_;
    b2Vec2 p2_;
    b2Vec2 v_;
    b2Vec2 absV_;
    b2AABB segment_;
  };

  void Refresh(std::size_t index, bool force);
  // b2TestOverlap without its branches (most boxes miss, unpredictably).
  static bool Touch(const b2AABB& a, const b2AABB& b) {
    return (b.lowerBound.x <= a.upperBound.x) & (b.lowerBound.y <= a.upperBound.y) &
           (a.lowerBound.x <= b.upperBound.x) & (a.lowerBound.y <= b.upperBound.y);
  }

  std::uint64_t serial_;
  std::vector<Entry> entries_;
  // entries_[i].body.aabb packed for the scans; empty (never touching) while not in the world.
  std::vector<b2AABB> bounds_;
  std::vector<BoxCollider2D*> queued_;
};

template <typename Fn>
void Physics2DWorld::Query(const b2AABB& aabb, Fn&& fn) const {
  const std::size_t n = bounds_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (Touch(bounds_[i], aabb)) fn(entries_[i].body);
  }
}

template <typename Fn>
void Physics2DWorld::RayCast(const b2RayCastInput& input, Fn&& fn) const {
  // The same pruning and clipping as b2DynamicTree::RayCast, leaf by leaf.
  RayPrune prune(input);
  float maxFraction = input.maxFraction;
  const std::size_t n = bounds_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!prune.MayHit(bounds_[i])) continue;
    b2RayCastInput sub;
    sub.p1 = input.p1;
    sub.p2 = input.p2;
    sub.maxFraction = maxFraction;
    const float value = fn(sub, entries_[i].body);
    if (value == 0.0f) return;
    if (value > 0.0f) {
      maxFraction = value;
      prune.Clip(maxFraction);
    }
  }
}

template <typename Start, typename Ray>
void Physics2DWorld::RayCastAllFrom(const b2AABB& start, const b2RayCastInput* input, Start&& onStart,
                                    Ray&& onRay) const {
  const std::optional<RayPrune> prune = input != nullptr ? std::optional<RayPrune>(*input) : std::nullopt;
  // Both tests below need the box to touch the start or the ray's segment, so one test against
  // their joint bounds turns away nearly every box of a short ray first.
  b2AABB reach = start;
  if (prune) reach.Combine(start, prune->segment());
  const std::size_t n = bounds_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const b2AABB& box = bounds_[i];
    if (!Touch(box, reach)) continue;
    if (Touch(box, start) && onStart(entries_[i].body)) continue;
    if (prune && prune->MayHit(box)) onRay(*input, entries_[i].body);
  }
}

}  // namespace engine
