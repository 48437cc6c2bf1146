/*
 * Gives each object an instance id and a registry slot, and routes destruction. A handle pairs a
 * slot with its generation; freeing the slot bumps the generation, so old handles stop resolving
 * even after reuse. Destroy hands the object to the running engine, while DestroyImmediate calls
 * RunDestroy on the spot.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::int64_t NextInstanceId() {
  static std::int64_t next = 0;
  return ++next;
}
}  // namespace

namespace detail {
constinit ObjectRegistryStorage objectRegistry;
}  // namespace detail

ObjectHandle ObjectRegistry::Register(Object* object) {
  // Slot 0 is the null handle, so a dummy entry takes it before the first real object.
  if (slots_.empty()) slots_.push_back(Slot{});
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  slots_[slot].object = object;
  ++live_;
  // A recycled slot carries the generation Unregister left. If {3, 1} was freed, the next owner of
  // slot 3 gets {3, 2} and a Ref holding {3, 1} reads null.
  return ObjectHandle{slot, slots_[slot].generation};
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
  if (handle.slot == 0 || handle.slot >= slots_.size()) return;
  Slot& s = slots_[handle.slot];
  // A stale handle must not free a slot that already belongs to another object.
  if (s.generation != handle.generation) return;
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // 0 never names a live object
  free_.push_back(handle.slot);
  --live_;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : instanceId_(NextInstanceId()), name_(std::move(name)) {
  handle_ = ObjectRegistry::I().Register(this);
}

Object::~Object() {
  InvalidateHandle();
}

void Object::InvalidateHandle() {
  if (handle_.slot == 0) return;
  ObjectRegistry::I().Unregister(handle_);
  // Clearing the handle makes a second call return early, so the destructor may follow an earlier
  // invalidation.
  handle_ = {};
}

void Object::Destroy(Object* object) {
  Destroy(object, 0.0f);
}

void Object::Destroy(Object* object, float seconds) {
  if (object == nullptr || object->handle_.slot == 0) return;
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    Log::Error("Destroy of '{}' without a running engine", object->name());
    return;
  }
  engine->RequestDestroy(object, seconds);
}

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr || object->handle_.slot == 0) return;
  // Set before the callbacks so that component lookups already skip a component being destroyed.
  object->destroyRequested_ = true;
  object->RunDestroy();
}

}  // namespace engine
