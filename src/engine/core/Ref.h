/*
 * Stores a slot and generation instead of a pointer, and looks the object up in the registry on
 * each access. It neither owns the target nor keeps it alive, so check a Ref before dereferencing
 * it.
 */
#pragma once
// Weak handle to an Object. Reads as null once the target is destroyed.

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an Object type");
    if (object != nullptr) handle_ = object->handle();
  }
  // Converts from a derived type to its base; a source whose target is gone yields a null Ref.
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return static_cast<T*>(ObjectRegistry::I().Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  void Reset() { handle_ = {}; }
  ObjectHandle handle() const { return handle_; }

  // Compares the resolved objects, not the handles, so two Refs to different destroyed objects are
  // equal: both read null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  ObjectHandle handle_;
};

}  // namespace engine
