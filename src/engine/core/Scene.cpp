/*
 * Moves root objects in and out of a scene's ownership, keeping each root's scene_ pointer in step
 * with the list that owns it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
}

// Hands ownership to the caller, who destroys the object by dropping the result. Returns null and
// changes nothing when the object is not a root here.
std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [object](const auto& p) { return p.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

}  // namespace engine
