#pragma once
// Single-instance accessor of the game-wide and scene-wide managers. I() finds a live T in the
// loaded scenes, or creates an object "[@T]" carrying a new T. A destroyed instance counts as
// empty, so the next battle's managers are found again on first read. Main thread only.

#include <string>

#include "data/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

template <typename T>
class SingletonMono : public engine::Behaviour {
 public:
  static T* I() {
    engine::Ref<T>& slot = Slot();
    if (T* live = slot.Get(); live != nullptr && !live->IsDestroyRequested()) return live;
    T* found = engine::FindObjectOfType<T>(true);
    if (found == nullptr) {
      engine::GameObject* go = engine::GameObject::Create(ObjectName());
      if (go == nullptr) return nullptr;
      found = go->template AddComponent<T>();
    }
    slot = engine::Ref<T>(found);
    return found;
  }

  // The live instance (found in the loaded scenes when not cached yet), or null; never creates one.
  static T* Existing() {
    if (IsInstanceValid()) return Slot().Get();
    T* found = engine::FindObjectOfType<T>(true);
    if (found != nullptr && !found->IsDestroyRequested()) {
      Slot() = engine::Ref<T>(found);
      return found;
    }
    return nullptr;
  }

  // Whether the cached instance is alive (an instance not read through I() yet does not count).
  static bool IsInstanceValid() {
    T* live = Slot().Get();
    return live != nullptr && !live->IsDestroyRequested();
  }

  // "[@T]": the name given to an instance created on demand.
  static std::string ObjectName() { return "[@" + TypeName<T>() + "]"; }

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> slot;
    return slot;
  }
};
