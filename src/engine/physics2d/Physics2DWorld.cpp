/*
 * Keeps two parallel lists, one entry and one packed bound per collider, in step with the
 * colliders that join, move, resize and leave. Current() hands out the world and replaces it when
 * the engine serial changes. Add measures a collider at once; later changes are put in line by
 * Queue and measured by Sync, both ways ending in Refresh, which redoes only what its cached
 * inputs show to be stale. Each member collider holds the world's serial, its entry index and a
 * queued flag, and these must change together with the lists.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

namespace {
struct WorldSlot {
  std::uint64_t owner = 0;  // serial of the engine the world belongs to
  std::unique_ptr<Physics2DWorld> world;
  // Counts the worlds made so far. The first gets serial 1, which leaves 0 to mean that a collider
  // belongs to no world.
  std::uint64_t lastSerial = 0;
};

WorldSlot& Slot() {
  static WorldSlot slot;
  return slot;
}

bool Finite(const Vector2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Compares bit patterns, not values: 0.0 and -0.0 differ, which costs only a full measurement in
// Refresh.
bool SameBits(const Vector2& a, const Vector2& b) {
  return std::memcmp(&a, &b, sizeof(Vector2)) == 0;
}

// Touches nothing: its lower bound is above any upper bound.
b2AABB Empty() {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  return b2AABB{b2Vec2(kInf, kInf), b2Vec2(-kInf, -kInf)};
}
}  // namespace

Physics2DWorld& Physics2DWorld::Current() {
  WorldSlot& slot = Slot();
  Engine* engine = Engine::Current();
  const std::uint64_t engineSerial = engine != nullptr ? engine->serial() : 0;
  if (slot.world == nullptr || slot.owner != engineSerial) {
    // The old world goes first, so its destructor detaches its colliders before a world with a new
    // serial exists.
    slot.world.reset();
    slot.world = std::make_unique<Physics2DWorld>(++slot.lastSerial);
    slot.owner = engineSerial;
  }
  return *slot.world;
}

Physics2DWorld* Physics2DWorld::Find(std::uint64_t serial) {
  WorldSlot& slot = Slot();
  if (serial == 0 || slot.world == nullptr || slot.world->serial_ != serial) return nullptr;
  return slot.world.get();
}

Physics2DWorld::Physics2DWorld(std::uint64_t serial) : serial_(serial) {}

Physics2DWorld::~Physics2DWorld() {
  // Detach the colliders that still point here.
  for (Entry& e : entries_) {
    BoxCollider2D* c = e.body.collider;
    c->worldSerial_ = 0;
    c->entryIndex_ = -1;
    c->syncQueued_ = false;
    c->Watch(nullptr);
  }
}

void Physics2DWorld::Add(BoxCollider2D& collider) {
  if (collider.worldSerial_ == serial_) return;
  Entry entry;
  entry.body.collider = &collider;
  // Matches the entry's default centre (0, 0) and angle 0, so a box that first becomes usable
  // there needs no new transform in Refresh.
  entry.body.xf.SetIdentity();
  collider.worldSerial_ = serial_;
  collider.entryIndex_ = static_cast<std::int32_t>(entries_.size());
  // Room for every collider there is (pooled ones wait inactive), so a busy moment later in the
  // fight does not grow the lists mid-frame.
  if (entries_.size() == entries_.capacity()) {
    const std::size_t room = std::max(entries_.size() * 2, BoxCollider2D::instances());
    entries_.reserve(room);
    bounds_.reserve(room);
    queued_.reserve(room);
  }
  entries_.push_back(entry);
  bounds_.push_back(Empty());
  Refresh(entries_.size() - 1, true);
  collider.Watch(collider.transform());
}

// Fills the gap with the last entry, so indices are not stable: removing 1 of 0..3 moves entry 3
// to 1 and rewrites its collider's entryIndex_. Removing the last entry needs no move.
void Physics2DWorld::Remove(BoxCollider2D& collider) {
  if (collider.worldSerial_ != serial_ || collider.entryIndex_ < 0) return;
  const auto index = static_cast<std::size_t>(collider.entryIndex_);
  if (index + 1 != entries_.size()) {
    entries_[index] = entries_.back();
    bounds_[index] = bounds_.back();
    entries_[index].body.collider->entryIndex_ = static_cast<std::int32_t>(index);
  }
  entries_.pop_back();
  bounds_.pop_back();
  // A collider left in the queue would reach Sync with entry index -1.
  if (collider.syncQueued_) {
    queued_.erase(std::find(queued_.begin(), queued_.end(), &collider));
    collider.syncQueued_ = false;
  }
  collider.Watch(nullptr);
  collider.worldSerial_ = 0;
  collider.entryIndex_ = -1;
}

void Physics2DWorld::Queue(BoxCollider2D& collider) {
  if (collider.syncQueued_ || collider.worldSerial_ != serial_) return;
  collider.syncQueued_ = true;
  queued_.push_back(&collider);
}

void Physics2DWorld::Sync() {
  for (BoxCollider2D* c : queued_) {
    c->syncQueued_ = false;
    Refresh(static_cast<std::size_t>(c->entryIndex_), false);
  }
  queued_.clear();
}

void Physics2DWorld::Refresh(std::size_t index, bool force) {
  Entry& e = entries_[index];
  const BoxCollider2D& c = *e.body.collider;
  const std::uint64_t version = c.transform()->version();
  if (!force && version == e.transformVersion && c.size_ == e.size && c.offset_ == e.offset) return;
  const bool sameBox = c.size_ == e.size && c.offset_ == e.offset;
  // Recorded before the box is judged, so an unusable one is not measured again until its
  // transform, size or offset changes.
  e.transformVersion = version;
  e.size = c.size_;
  e.offset = c.offset_;

  const Matrix4& m = c.transform()->localToWorldMatrix();
  const Vector2 axisX(m[0].x, m[0].y);
  const Vector2 axisY(m[1].x, m[1].y);
  if (!force && e.inWorld && sameBox && SameBits(axisX, e.axisX) && SameBits(axisY, e.axisY)) {
    // Moved without turning or scaling (most boxes, most frames): only the centre changes, so
    // the extents and angle (a square root, an arc tangent) and the rotation (a sine and a
    // cosine) are the ones already there.
    const Vector2 center = c.WorldCenter(m);
    // A centre that is not finite falls through to the full measurement below.
    if (Finite(center)) {
      if (center != e.center) {
        e.body.xf.p.Set(center.x, center.y);
        e.center = center;
        e.body.shape.ComputeAABB(&e.body.aabb, e.body.xf, 0);
        bounds_[index] = e.body.aabb;
      }
      return;
    }
  }
  e.axisX = axisX;
  e.axisY = axisY;

  Vector2 center, half;
  float angle = 0;
  c.ComputeWorldBox(center, half, angle);
  const bool usable = Finite(center) && Finite(half) && std::isfinite(angle) && half.x >= kMinHalfExtent &&
                      half.y >= kMinHalfExtent;
  if (!usable) {
    // Nothing sensible to collide with: out of the scans until the box becomes valid again.
    e.inWorld = false;
    bounds_[index] = Empty();
    e.half = Vector2(0, 0);
    return;
  }
  bool changed = false;
  if (force || center != e.center || angle != e.angle) {
    e.body.xf.Set(b2Vec2(center.x, center.y), angle);
    e.center = center;
    e.angle = angle;
    changed = true;
  }
  // The shape lives in the box's own frame, so moving or turning leaves it alone; only new
  // extents, or a return after being unusable, rebuild it.
  if (!e.inWorld || half != e.half) {
    e.body.shape.SetAsBox(half.x, half.y);
    e.body.shape.m_radius = kSkin;
    e.half = half;
    e.inWorld = true;
    changed = true;
  }
  if (changed) {
    e.body.shape.ComputeAABB(&e.body.aabb, e.body.xf, 0);
    bounds_[index] = e.body.aabb;
  }
}

}  // namespace engine
