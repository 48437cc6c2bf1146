/*
 * Sets up scene objects for collision queries and names the results. One builder returns a
 * collider on a fresh object, another returns a bare object whose transform can serve as a scaled,
 * turned or mirrored parent, and the last helper turns a query's collider into text.
 */
#pragma once
// Small builders shared by the physics query tests.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"

namespace physics_test {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// A collider object at `position` (local to `parent` when given), turned by `angleDeg`.
inline BoxCollider2D* MakeBox(const std::string& name, Vector2 position, Vector2 size, float angleDeg = 0,
                              int layer = 0, Transform* parent = nullptr, Vector2 offset = {0, 0}) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(layer);
  go->transform()->SetLocalPosition(Vector3(position, 0));
  go->transform()->SetLocalEulerZ(angleDeg);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  // The offset is in local units, so the parent's scale applies: 30 under an x scale of -1 lands
  // 30 to the left.
  box->SetOffset(offset);
  return box;
}

inline GameObject* MakeNode(const std::string& name, Vector2 position, Vector2 scale = {1, 1},
                            float angleDeg = 0, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(Vector3(position, 0));
  go->transform()->SetLocalScale(Vector3(scale, 1));
  go->transform()->SetLocalEulerZ(angleDeg);
  return go;
}

// Accepts null, so a failure message can print the collider of an empty hit.
inline std::string NameOf(const BoxCollider2D* c) {
  return c != nullptr ? c->gameObject()->name() : "<none>";
}

}  // namespace physics_test
