#pragma once
// A component with an enabled flag and the per-frame callbacks. Lifecycle:
// Awake (created) → OnEnable → Start (before its first Update) → Update / FixedUpdate /
// LateUpdate each frame → OnDisable → OnDestroy. Enabled and active in hierarchy = "live".

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  // Runs `routine` now until its first wait, then once per frame as its waits allow.
  // The coroutine belongs to this behaviour: it stops when the object goes inactive or is destroyed.
  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

 protected:
  friend class Engine;
  friend class GameObject;
  friend class BehaviourList;
  friend class LifecycleBatch;

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}

  // Engine components that need no per-frame callbacks call this in their constructor,
  // keeping them off the update list.
  void SkipFrameCallbacks() { frameCallbacks_ = false; }

  void OnHierarchyActiveChanged(bool active) override;
  void RunDestroy() override;

 private:
  void RefreshLive();

  bool enabled_ = true;
  bool live_ = false;
  bool started_ = false;
  bool frameCallbacks_ = true;
  std::int32_t updateIndex_ = -1;

 public:
  // Bookkeeping for the coroutine scheduler.
  std::int32_t coroutineCount = 0;
};

}  // namespace engine
