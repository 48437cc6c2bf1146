#pragma once
// A node of a scene: a name, tag, layer, active flag, a Transform, components and children.
// A GameObject owns its components and its children; a Scene owns its root objects.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Creates an object under `parent`, or at the root of the active scene when parent is null.
  // The returned pointer stays valid until the object is destroyed; keep a Ref<GameObject> beyond a call.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const;

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs OnEnable parent-first; deactivating runs OnDisable children-first and stops
  // the coroutines of the behaviours below.
  void SetActive(bool active);

  // Adds a component. Awake runs now (or at the end of the current instantiation batch),
  // then OnEnable when the object is active.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_base_of_v<Transform, T>, "use SetTransformType for transforms");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  void AttachComponent(std::unique_ptr<Component> component);

  // Swaps the plain Transform for a derived kind (RectTransform), keeping the local values.
  // Only valid right after creation, before anyone holds the old transform.
  template <typename T>
  T* SetTransformType() {
    static_assert(std::is_base_of_v<Transform, T>);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    ReplaceTransform(std::move(owned));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->IsDestroyRequested()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->IsDestroyRequested()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  // Depth first, this object included. Inactive objects are skipped unless includeInactive.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object, then its parents.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g != nullptr; g = g->parent_) {
      if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }

  // --- search across loaded scenes (active objects only, like a player would see them)
  // `nameOrPath` is an object name or a path from a root ("Canvas/Panel/Button").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 protected:
  void RunDestroy() override;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Engine;
  explicit GameObject(std::string name);
  void ReplaceTransform(std::unique_ptr<Transform> transform);
  void UpdateActiveInHierarchy(bool parentActive);
  void CollectPostOrder(std::vector<GameObject*>& out);
  std::unique_ptr<GameObject> DetachFromOwner();
  void DestroyComponent(Component* component);

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;

  friend class Component;
};

// --- Component conveniences that need the GameObject definition
template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// Every root object of every loaded scene (the persistent scene included), in load order.
std::vector<GameObject*> AllRootObjects();

// First component of type T on an active object in the loaded scenes (inactive too when asked).
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* root : AllRootObjects()) {
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* root : AllRootObjects()) root->GetComponentsInChildren<T>(out, includeInactive);
  return out;
}

}  // namespace engine
