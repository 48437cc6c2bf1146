#pragma once
// The mirror of the live colliders that queries run against (internal to physics2d). Each
// collider is a Box2D box shape at the box's world centre and angle, kept in our own dynamic
// tree. Box2D's world would re-insert every moved body and rebuild every resized fixture; here
// a box only re-enters the tree when it leaves its padded bounds.
//
// One world exists at a time, owned by Current(): it is rebuilt empty when Engine::Current()
// changes. Colliders remember the world's serial so a collider of an older world never touches
// the new one.

#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <cstdint>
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
  // Box2D's tree ray walk: fn(const b2RayCastInput&, const Body&) returns the new max fraction
  // (0 stops, input.maxFraction goes on unclipped).
  template <typename Fn>
  void RayCast(const b2RayCastInput& input, Fn&& fn) const;

  std::uint64_t serial() const { return serial_; }
  std::size_t colliderCount() const { return entries_.size(); }

 private:
  struct Entry {
    Body body;
    std::int32_t proxy = b2_nullNode;  // none while the box is unusable
    std::uint64_t transformVersion = 0;
    Vector2 size{0, 0};
    Vector2 offset{0, 0};
    Vector2 half{0, 0};
    Vector2 center{0, 0};
    float angle = 0;
  };

  template <typename Fn>
  struct QueryAdapter {
    const Physics2DWorld* world;
    const b2AABB* aabb;
    Fn* fn;
    bool QueryCallback(std::int32_t proxy) {
      const Body& b = world->BodyOf(proxy);
      if (b2TestOverlap(b.aabb, *aabb)) (*fn)(b);
      return true;
    }
  };
  template <typename Fn>
  struct RayAdapter {
    const Physics2DWorld* world;
    Fn* fn;
    float RayCastCallback(const b2RayCastInput& input, std::int32_t proxy) {
      return (*fn)(input, world->BodyOf(proxy));
    }
  };

  const Body& BodyOf(std::int32_t proxy) const;
  void Refresh(Entry& entry, bool force);
  void Place(Entry& entry, const Vector2& moved);

  std::uint64_t serial_;
  b2DynamicTree tree_;
  std::vector<Entry> entries_;
  std::vector<BoxCollider2D*> queued_;
};

template <typename Fn>
void Physics2DWorld::Query(const b2AABB& aabb, Fn&& fn) const {
  QueryAdapter<std::remove_reference_t<Fn>> adapter{this, &aabb, &fn};
  tree_.Query(&adapter, aabb);
}

template <typename Fn>
void Physics2DWorld::RayCast(const b2RayCastInput& input, Fn&& fn) const {
  RayAdapter<std::remove_reference_t<Fn>> adapter{this, &fn};
  tree_.RayCast(&adapter, input);
}

}  // namespace engine
