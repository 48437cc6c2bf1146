#pragma once
// Shared checks for UI components that register themselves on their object's RectTransform.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_detail {

// The component's RectTransform, or null (logged) when the object has a plain Transform.
inline RectTransform* RequireRect(Component& c, std::string_view kind) {
  auto* rt = dynamic_cast<RectTransform*>(c.transform());
  if (rt == nullptr) {
    Log::Error("{} on '{}' needs a RectTransform (add the RectTransform component first)", kind,
               c.gameObject()->name());
  }
  return rt;
}

// Claims `slot` for `c`; a second component of the same family on one object is refused.
template <typename T>
bool Claim(T*& slot, T* c, std::string_view kind) {
  if (slot != nullptr && slot != c) {
    Log::Error("'{}' already has a {}; the extra one is ignored", c->gameObject()->name(), kind);
    return false;
  }
  slot = c;
  return true;
}

template <typename T>
void Release(T*& slot, T* c) {
  if (slot == c) slot = nullptr;
}

}  // namespace engine::ui_detail
