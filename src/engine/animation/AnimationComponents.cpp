/*
 * Registers Animator with the component registry, with a loader that fills it from data.
 */
#include "engine/animation/Animator.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
void LoadAnimator(Animator& animator, FieldReader& fields) {
  fields.Read("speed", animator.speed);
  std::string path;
  // The controller is optional: without one the Animator stays idle. A path that is given but does
  // not load is an error.
  if (!fields.Read("controller", path)) return;
  const AnimatorController* controller = Resources::Load<AnimatorController>(path);
  if (controller == nullptr)
    throw fields.Error("controller", "cannot load animator controller '" + path + "'");
  animator.SetRuntimeAnimatorController(controller);
}
}  // namespace

void RegisterAnimationComponents() {
  ComponentRegistry::I().Register<Animator>("Animator", LoadAnimator);
}

}  // namespace engine
