#pragma once
// Result of a ray or box cast. `collider` is a plain pointer: use it within the current call or
// frame, keep a Ref<BoxCollider2D> beyond that.

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;

struct RaycastHit2D {
  BoxCollider2D* collider = nullptr;  // null = no hit
  Vector2 point{0, 0};                // world point of the contact
  Vector2 normal{0, 0};               // unit surface normal at the contact, facing the caster
  float distance = 0;                 // world units travelled along the direction before the contact
  float fraction = 0;                 // distance / the query's distance
  Vector2 centroid{0, 0};             // where the ray origin / cast box centre is at the contact

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
