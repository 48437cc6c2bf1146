#pragma once
// A piece of behaviour or data attached to a GameObject. The GameObject owns it.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;

  // True once Awake ran (components built in a batch wake up together at the end of the batch).
  bool awoken() const { return awoken_; }
  // True while the destroy pass tears this component down.
  bool dying() const { return dying_; }

 protected:
  friend class GameObject;
  friend class Engine;
  friend class LifecycleBatch;
  // Once, when the component is created (also on inactive objects).
  virtual void Awake() {}
  // Once, when the component or its object is destroyed; handles to it already read null.
  virtual void OnDestroy() {}
  // The object's active-in-hierarchy flag changed (Behaviour turns this into OnEnable/OnDisable).
  virtual void OnHierarchyActiveChanged(bool /*active*/) {}

  void RunDestroy() override;
  void RunAwake();
  // Steps of the destroy pass, shared with GameObject's.
  void BeginDying();
  void RunOnDestroy();

 private:
  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool destroyedCallbackRan_ = false;
  bool dying_ = false;
};

}  // namespace engine
