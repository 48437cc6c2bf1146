#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"

namespace engine {

namespace {
struct WorldSlot {
  std::uint64_t owner = 0;  // serial of the engine the world belongs to
  std::unique_ptr<Physics2DWorld> world;
  std::uint64_t lastSerial = 0;
};

WorldSlot& Slot() {
  static WorldSlot slot;
  return slot;
}

// Box2D keeps every moved proxy in a buffer that only a contact search empties; without a
// step it would grow forever, so it is flushed after this many moves.
constexpr int kMovesPerFlush = 256;

bool Finite(const Vector2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

Physics2DWorld& Physics2DWorld::Current() {
  WorldSlot& slot = Slot();
  Engine* engine = Engine::Current();
  const std::uint64_t engineSerial = engine != nullptr ? engine->serial() : 0;
  if (slot.world == nullptr || slot.owner != engineSerial) {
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

Physics2DWorld::Physics2DWorld(std::uint64_t serial)
    : serial_(serial), world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {}

Physics2DWorld::~Physics2DWorld() {
  // Bodies go with the b2World; detach the colliders that still point here.
  for (Entry& e : entries_) {
    e.collider->worldSerial_ = 0;
    e.collider->entryIndex_ = -1;
    e.collider->syncQueued_ = false;
    e.collider->Watch(nullptr);
  }
}

void Physics2DWorld::Add(BoxCollider2D& collider) {
  if (collider.worldSerial_ == serial_) return;
  b2BodyDef def;
  def.type = b2_kinematicBody;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
  Entry entry;
  entry.collider = &collider;
  entry.body = world_->CreateBody(&def);
  collider.worldSerial_ = serial_;
  collider.entryIndex_ = static_cast<std::int32_t>(entries_.size());
  entries_.push_back(entry);
  Refresh(entries_.back(), true);
  collider.Watch(collider.transform());
}

void Physics2DWorld::Remove(BoxCollider2D& collider) {
  if (collider.worldSerial_ != serial_ || collider.entryIndex_ < 0) return;
  const auto index = static_cast<std::size_t>(collider.entryIndex_);
  world_->DestroyBody(entries_[index].body);
  if (index + 1 != entries_.size()) {
    entries_[index] = entries_.back();
    entries_[index].collider->entryIndex_ = static_cast<std::int32_t>(index);
  }
  entries_.pop_back();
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
  // In entry order, as a full pass would visit them.
  if (queued_.size() > 1) {
    std::sort(queued_.begin(), queued_.end(),
              [](const BoxCollider2D* a, const BoxCollider2D* b) { return a->entryIndex_ < b->entryIndex_; });
  }
  for (BoxCollider2D* c : queued_) {
    c->syncQueued_ = false;
    Refresh(entries_[static_cast<std::size_t>(c->entryIndex_)], false);
  }
  queued_.clear();
}

void Physics2DWorld::Refresh(Entry& e, bool force) {
  const BoxCollider2D& c = *e.collider;
  const std::uint64_t version = c.transform()->version();
  if (!force && version == e.transformVersion && c.size_ == e.size && c.offset_ == e.offset) return;
  e.transformVersion = version;
  e.size = c.size_;
  e.offset = c.offset_;

  Vector2 center, half;
  float angle = 0;
  c.ComputeWorldBox(center, half, angle);
  const bool usable = Finite(center) && Finite(half) && std::isfinite(angle) && half.x >= kMinHalfExtent &&
                      half.y >= kMinHalfExtent;
  if (!usable) {
    // Nothing sensible to collide with: drop the fixture until the box becomes valid again.
    if (e.fixture != nullptr) e.body->DestroyFixture(e.fixture);
    e.fixture = nullptr;
    e.half = Vector2(0, 0);
    return;
  }
  if (force || center != e.center || angle != e.angle) {
    e.body->SetTransform(b2Vec2(center.x, center.y), angle);
    e.center = center;
    e.angle = angle;
    NoteMoved();
  }
  if (e.fixture == nullptr || half != e.half) {
    if (e.fixture != nullptr) e.body->DestroyFixture(e.fixture);
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    box.m_radius = kSkin;
    b2FixtureDef def;
    def.shape = &box;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(e.collider);
    e.fixture = e.body->CreateFixture(&def);
    e.half = half;
    NoteMoved();
  }
}

void Physics2DWorld::NoteMoved() {
  if (++movesSinceFlush_ < kMovesPerFlush) return;
  movesSinceFlush_ = 0;
  // Kinematic bodies never pair up, so this only empties Box2D's move buffer (no contacts, no step).
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
}

}  // namespace engine
