/*
 * Measures the stack, fits its own height to it, then places the children from the top down.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Arrange() {
  RectTransform* self = rectTransform();
  if (self == nullptr) return;
  CollectChildren(scratch_);
  float total = 0;
  for (const RectTransform* c : scratch_)
    total += c->size().y;
  // The guard matters: size() is unsigned, so subtracting 1 from zero would wrap.
  if (!scratch_.empty()) total += spacing * static_cast<float>(scratch_.size() - 1);
  FitHeight(padding.top + total + padding.bottom);

  const Vector2 size = self->size();
  const float innerW = size.x - padding.left - padding.right;
  const float innerH = size.y - padding.top - padding.bottom;
  const Vector2 f = AnchorFractions(childAlignment);
  // With innerH 100, total 60 and f.y 0.5, the stack starts 20 below the top padding; an overfull
  // stack starts at the padding.
  float y = padding.top + std::max(0.0f, innerH - total) * (1.0f - f.y);
  for (RectTransform* c : scratch_) {
    Vector2 childSize = c->size();
    if (childControlWidth) childSize.x = innerW;
    const float x = padding.left + (innerW - childSize.x) * f.x;
    Place(*c, {x, y}, childSize);
    y += childSize.y + spacing;
  }
}

}  // namespace engine
