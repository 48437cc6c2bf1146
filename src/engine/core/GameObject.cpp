/*
 * Keeps the object tree: a parent owns its children, a scene owns the roots, and each object owns
 * its components. Active state is cached per object and pushed down the tree when it changes,
 * which is what triggers the components' enable and disable handling. Destruction works on a whole
 * subtree in phases, so callbacks run while its objects still exist. The lookups at the end walk
 * the roots of the loaded scenes and skip inactive branches.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  // The Transform takes slot 0 of components_, and ReplaceTransform relies on that. It does not go
  // through AttachComponent, so no Awake is run or queued for it here.
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components; callbacks ran already in the destroy pass.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  // A child needs neither a running engine nor a scene, as its parent takes ownership. A root
  // without a scene is freed on the way out and the caller gets null.
  if (parent != nullptr) {
    GameObject* p = parent->gameObject();
    raw->parent_ = p;
    raw->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(std::move(owned));
    return raw;
  }
  Engine* engine = Engine::Current();
  Scene* scene = engine != nullptr ? engine->scenes().GetActiveScene() : nullptr;
  if (scene == nullptr) {
    Log::Error("GameObject::Create('{}') without a running engine or scene", raw->name());
    return nullptr;
  }
  scene->AddRoot(std::move(owned));
  return raw;
}

Scene* GameObject::scene() const {
  // Only the root's scene_ is consulted, so moving a root carries its whole subtree along.
  const GameObject* g = this;
  while (g->parent_ != nullptr) g = g->parent_;
  return g->scene_;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  Engine* engine = Engine::Current();
  // In a batch the component is attached but still asleep; active-state changes skip it until
  // CloseBatch wakes it and passes on the state current by then.
  if (engine != nullptr && engine->batching()) {
    engine->QueueAwake(raw);
    return;
  }
  raw->RunAwake();
  if (raw->handle().slot != 0) raw->OnHierarchyActiveChanged(activeInHierarchy_);
}

// Copies the local position, rotation and scale before the assignment to slot 0 frees the old
// Transform. Raw pointers to the old one dangle afterwards.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->gameObject_ = this;
  t->SetLocalPosition(old->localPosition());
  t->SetLocalRotation(old->localRotation());
  t->SetLocalScale(old->localScale());
  transform_ = t.get();
  components_[0] = std::move(t);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes; the combined state stays false and no
  // callback runs.
  UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // An unchanged result ends the descent, because everything below depends on this value. When a
  // parent turns on, a child with activeSelf_ false stops here and its subtree is left alone.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {  // parent first
    // Walked by index because a callback may add components and make the vector reallocate.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (components_[i]->awoken()) components_[i]->OnHierarchyActiveChanged(true);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(true);
  } else {  // children first
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (components_[i]->awoken()) components_[i]->OnHierarchyActiveChanged(false);
    }
  }
}

// Children come before their parent: A with children B and C, where B holds D, gives D, B, C, A.
void GameObject::CollectPostOrder(std::vector<GameObject*>& out) {
  for (auto& child : children_) child->CollectPostOrder(out);
  out.push_back(this);
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  if (parent_ != nullptr) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    // Moved out first, so the erase removes an empty slot and does not delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return owned;
  }
  if (scene_ != nullptr) {
    Scene* s = scene_;
    scene_ = nullptr;
    return s->RemoveRoot(this);
  }
  return nullptr;
}

void GameObject::DestroyComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [component](const auto& p) { return p.get() == component; });
  if (it != components_.end()) components_.erase(it);
}

// Each phase finishes for the whole subtree before the next begins. OnDisable can therefore still
// resolve handles to its relatives, while OnDestroy finds them null though the memory is not yet
// released.
void GameObject::RunDestroy() {
  std::vector<GameObject*> order;
  CollectPostOrder(order);
  // 1. OnDisable, children first.
  for (GameObject* g : order) {
    for (auto& c : g->components_) c->BeginDying();
  }
  // 2. Handles read null from here on.
  for (GameObject* g : order) {
    for (auto& c : g->components_) c->InvalidateHandle();
    g->InvalidateHandle();
  }
  // 3. OnDestroy, children first.
  for (GameObject* g : order) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->RunOnDestroy();
  }
  // 4. Free the subtree.
  std::unique_ptr<GameObject> owned = DetachFromOwner();
  // Deletes this object with its children and components; no member may be touched after it.
  owned.reset();
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  std::size_t slash = nameOrPath.find('/');
  for (GameObject* root : AllRootObjects()) {
    if (!root->activeInHierarchy_) continue;
    // "A/B" matches "A" against root names only, then leaves "B" to the Transform search. A root
    // that fails does not end the search, so a later root of the same name gets its turn.
    if (slash != std::string_view::npos) {
      if (root->name() != nameOrPath.substr(0, slash)) continue;
      Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
      if (t != nullptr && t->gameObject()->activeInHierarchy_) return t->gameObject();
      continue;
    }
    // Depth first through active objects.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (!g->activeInHierarchy_) continue;
      if (g->name() == nameOrPath) return g;
      // Pushed in reverse so the first child is popped first: children B, C go on as C, B and B's
      // subtree is searched before C.
      for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  return nullptr;
}

namespace {
void CollectTagged(GameObject* g, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  if (!g->activeInHierarchy()) return;
  if (g->CompareTag(tag)) {
    out.push_back(g);
    if (firstOnly) return;
  }
  for (const auto& child : g->children()) {
    // A match inside an earlier sibling's subtree ends the walk, so firstOnly yields at most one
    // object.
    if (firstOnly && !out.empty()) return;
    CollectTagged(child.get(), tag, out, firstOnly);
  }
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : AllRootObjects()) {
    CollectTagged(root, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : AllRootObjects()) CollectTagged(root, tag, out, false);
  return out;
}

// Lists scenes by index and the persistent scene last, so on equal names or tags an object in a
// regular scene is found first. Without an engine the list is empty and the lookups find nothing.
std::vector<GameObject*> AllRootObjects() {
  std::vector<GameObject*> out;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return out;
  SceneManager& sm = engine->scenes();
  for (int i = 0; i < sm.sceneCount(); ++i) {
    for (GameObject* g : sm.GetSceneAt(i)->GetRootGameObjects()) out.push_back(g);
  }
  if (Scene* p = sm.persistentScene()) {
    for (GameObject* g : p->GetRootGameObjects()) out.push_back(g);
  }
  return out;
}

}  // namespace engine
