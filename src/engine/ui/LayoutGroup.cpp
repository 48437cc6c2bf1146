/*
 * Gives layout groups their claimed rect, child list and placement; subclasses measure from the
 * top-left with y down, and Place converts that to anchored positions with y up.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/UIComponentSlot.h"

namespace engine {

void LayoutGroup::Awake() {
  rect_ = ui_detail::RequireRect(*this, "LayoutGroup");
  if (rect_ != nullptr && !ui_detail::Claim(rect_->layout_, this, "LayoutGroup")) rect_ = nullptr;
}

void LayoutGroup::OnDestroy() {
  if (rect_ != nullptr) ui_detail::Release(rect_->layout_, this);
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  if (rect_ == nullptr) return;
  for (const auto& child : gameObject()->children()) {
    // Inactive children and those about to be destroyed are skipped so they leave no gap.
    if (!child->activeSelf() || child->IsDestroyRequested()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) out.push_back(rt);
  }
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  child.SetSizeDelta(size);
  const Vector2 pivot = child.pivot();
  // With topLeft (10, 20), size (100, 40) and a centred pivot this gives (60, -40).
  child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

void LayoutGroup::FitHeight(float contentHeight) {
  if (fitContentHeight && rect_ != nullptr) {
    rect_->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight);
  }
}

}  // namespace engine
