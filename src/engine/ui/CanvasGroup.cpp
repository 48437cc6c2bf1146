/*
 * Decides whether interaction is allowed by walking from an object up to the scene root; one
 * active group with interactable off is enough to refuse.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/UIComponentSlot.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  for (const GameObject* g = object; g != nullptr; g = g->parent()) {
    const auto* rt = dynamic_cast<const RectTransform*>(g->transform());
    const CanvasGroup* group = rt != nullptr ? rt->canvasGroup() : nullptr;
    if (group != nullptr && group->isActiveAndEnabled() && !group->interactable) return false;
  }
  return true;
}

void CanvasGroup::Awake() {
  rect_ = ui_detail::RequireRect(*this, "CanvasGroup");
  // A refused claim clears rect_ so that OnDestroy does not release a slot this group never held.
  if (rect_ != nullptr && !ui_detail::Claim(rect_->group_, this, "CanvasGroup")) rect_ = nullptr;
}

void CanvasGroup::OnDestroy() {
  if (rect_ != nullptr) ui_detail::Release(rect_->group_, this);
}

}  // namespace engine
