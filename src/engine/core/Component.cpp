/*
 * Carries a component one way through waking, dying, OnDestroy and release by its GameObject.
 * Waking, dying and OnDestroy each set a flag, so a repeated call does nothing, whether it comes
 * from here or from the GameObject's destroy pass.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::RunAwake() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Component::BeginDying() {
  if (dying_) return;
  // Set first because Behaviour's handler reads dying(), and the object itself may still be
  // active.
  dying_ = true;
  OnHierarchyActiveChanged(false);
}

void Component::RunOnDestroy() {
  if (awoken_ && !destroyedCallbackRan_) {
    destroyedCallbackRan_ = true;
    OnDestroy();
  }
}

void Component::RunDestroy() {
  if (dynamic_cast<Transform*>(this) != nullptr) {
    Log::Error("a Transform cannot be destroyed on its own ('{}'); destroy its GameObject",
               gameObject_ != nullptr ? gameObject_->name() : std::string("?"));
    return;
  }
  BeginDying();
  InvalidateHandle();
  RunOnDestroy();
  if (gameObject_ != nullptr) gameObject_->DestroyComponent(this);  // frees this
}

}  // namespace engine
