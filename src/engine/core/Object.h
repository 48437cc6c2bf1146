#pragma once
// Base of everything that lives in a scene: game objects and their components.
// Every Object owns a slot in the object registry; Ref<T> handles point at the slot and
// read as null once the object is destroyed, also after the slot is reused.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectHandle {
  std::uint32_t slot = 0;  // 0 = null
  std::uint32_t generation = 0;
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the life of the process; never reused.
  std::int64_t GetInstanceID() const { return instanceId_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  ObjectHandle handle() const { return handle_; }
  // True once Destroy was requested (the object still exists until the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

  // Destroys the object at the end of the current frame (immediately when no frame is running).
  // Destroying a game object destroys its components and children too.
  static void Destroy(Object* object);
  // Destroys the object after `seconds` of game time.
  static void Destroy(Object* object, float seconds);
  // Runs the destroy callbacks and frees the object now. Not for use inside the object's own callbacks.
  static void DestroyImmediate(Object* object);

 protected:
  friend class ObjectRegistry;
  friend class Engine;
  friend class GameObject;
  // Called by the destroy pass: disable callbacks, handle invalidation, destroy callbacks.
  virtual void RunDestroy() {}

  void InvalidateHandle();

 private:
  std::int64_t instanceId_;
  std::string name_;
  ObjectHandle handle_;
  bool destroyRequested_ = false;
};

// The table behind Ref<T>. A single accessor; slots are recycled with a new generation.
class ObjectRegistry {
 public:
  constexpr ObjectRegistry() = default;
  static ObjectRegistry& I();
  ObjectHandle Register(Object* object);
  void Unregister(ObjectHandle handle);
  Object* Resolve(ObjectHandle handle) const {
    if (handle.slot == 0 || handle.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.slot];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  std::size_t liveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;  // slot 0 (null) is added by the first Register
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

namespace detail {
// Built at compile time and never torn down, so Ref<T> resolves with no init guard and objects
// destroyed late at exit still find the table.
union ObjectRegistryStorage {
  constexpr ObjectRegistryStorage() : registry() {}
  ~ObjectRegistryStorage() {}
  ObjectRegistry registry;
};
extern constinit ObjectRegistryStorage objectRegistry;
}  // namespace detail

inline ObjectRegistry& ObjectRegistry::I() {
  return detail::objectRegistry.registry;
}

}  // namespace engine
