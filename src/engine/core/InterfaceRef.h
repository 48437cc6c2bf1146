#pragma once
// Weak handle to an interface implemented by an Object (a component that a lower layer knows only
// by that interface). Reads as null once the object is destroyed, like Ref<T>.

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <typename I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  // `target` must belong to an Object (a component implementing the interface); anything else
  // reads as null.
  InterfaceRef(I* target)
      : object_(dynamic_cast<Object*>(target)), target_(object_.Get() ? target : nullptr) {}

  I* Get() const { return object_.Get() != nullptr ? target_ : nullptr; }
  // The object behind the interface, or null once it is destroyed.
  Object* object() const { return object_.Get(); }

 private:
  Ref<Object> object_;
  I* target_ = nullptr;
};

}  // namespace engine
