#pragma once
// A component that looks its own transform up once and keeps it.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class CachedComponent : public engine::Behaviour {
 public:
  engine::Transform* transform_() {
    if (_cachedTransform == nullptr) _cachedTransform = transform();
    return _cachedTransform;
  }

 private:
  engine::Transform* _cachedTransform = nullptr;
};
