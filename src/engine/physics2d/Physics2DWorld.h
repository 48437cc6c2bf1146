#pragma once
// The Box2D mirror of the live colliders (internal to physics2d). Each collider is a kinematic
// body holding one box fixture centred on the body; the body sits at the box's world centre and
// angle. The world is only queried, never stepped.
//
// One world exists at a time, owned by Current(): it is rebuilt empty when Engine::Current()
// changes. Colliders remember the world's serial so a collider of an older world never touches
// the new one.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class BoxCollider2D;
class Engine;

class Physics2DWorld {
 public:
  // Boxes closer than twice this (world units) count as touching; also the point-test margin.
  static constexpr float kSkin = 0.001f;
  // Half extents below this leave a collider without a fixture (it hits nothing).
  static constexpr float kMinHalfExtent = 0.0001f;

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

  b2World& world() { return *world_; }
  std::uint64_t serial() const { return serial_; }
  std::size_t colliderCount() const { return entries_.size(); }

 private:
  struct Entry {
    BoxCollider2D* collider = nullptr;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    std::uint64_t transformVersion = 0;
    Vector2 size{0, 0};
    Vector2 offset{0, 0};
    Vector2 half{0, 0};
    Vector2 center{0, 0};
    float angle = 0;
  };

  void Refresh(Entry& entry, bool force);
  void NoteMoved();

  std::uint64_t serial_;
  std::unique_ptr<b2World> world_;
  std::vector<Entry> entries_;
  std::vector<BoxCollider2D*> queued_;
  int movesSinceFlush_ = 0;
};

}  // namespace engine
