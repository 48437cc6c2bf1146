/*
 * Turns one finger's position into a stick vector. Down claims the pointer, moves pass through
 * Follow to Publish, and Release publishes zero, so the knob, value_ and the WidgetSource are
 * updated together.
 */
#include "engine/ui/VirtualStick.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetControl.h"

namespace engine {

float VirtualStick::EffectiveRadius() const {
  if (radius > 0) return radius;
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (rt == nullptr) return 0;
  const Vector2 size = rt->size();
  return std::min(size.x, size.y) * 0.5f;
}

void VirtualStick::OnPointerDown(PointerEventData& event) {
  if (pointer_ >= 0) return;  // another finger owns the stick
  if (!CanvasGroup::AllowsInteraction(gameObject())) return;
  pointer_ = event.pointerId;
  Follow(event);
}

void VirtualStick::OnPointerMove(PointerEventData& event) {
  if (event.pointerId == pointer_) Follow(event);
}

void VirtualStick::OnPointerUp(PointerEventData& event) {
  if (event.pointerId == pointer_) Release();
}

void VirtualStick::Release() {
  pointer_ = -1;
  Publish({0.0f, 0.0f});
}

void VirtualStick::Follow(const PointerEventData& event) {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  Vector2 local;
  if (rt == nullptr || !rt->CanvasToLocal(event.canvasPosition, local)) return;
  // Measured from the rectangle's centre, so the widget's pivot doesn't shift the neutral point.
  Publish(local - rt->localRect().center());
}

void VirtualStick::Publish(Vector2 offset) {
  const float r = EffectiveRadius();
  const float length = glm::length(offset);
  // Only the length is cut; the direction is kept.
  if (r > 0 && length > r) offset *= r / length;
  if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(offset);

  Vector2 v{0.0f, 0.0f};
  if (r > 0) {
    const Vector2 unit = offset / r;
    const float magnitude = std::min(1.0f, glm::length(unit));
    const float dz = std::clamp(deadZone, 0.0f, 0.99f);
    // With a dead zone of 0.15, magnitude 0.575 gives 0.425 / 0.85 = 0.5. The strict comparison
    // prevents division by a zero magnitude, and the 0.99 clamp keeps the other divisor above
    // zero.
    if (magnitude > dz) v = unit / magnitude * ((magnitude - dz) / (1.0f - dz));
  }
  value_ = v;
  if (WidgetSource* s = ui_detail::SourceFor(source)) s->SetStick(v);
}

}  // namespace engine
