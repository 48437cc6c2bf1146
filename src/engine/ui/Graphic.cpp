/*
 * Holds the rect's graphic slot and supplies the combined colour and default hit area; by default
 * a graphic without a claimed rect cannot be hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponentSlot.h"

namespace engine {

// Alphas of 0.5 in color, tint and group multiply to 0.125.
Color Graphic::EffectiveColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

bool Graphic::HitTest(Vector2 local) const {
  return rect_ != nullptr && rect_->localRect().Contains(local);
}

void Graphic::Awake() {
  rect_ = ui_detail::RequireRect(*this, "Graphic");
  if (rect_ != nullptr && !ui_detail::Claim(rect_->graphic_, this, "Graphic")) rect_ = nullptr;
}

void Graphic::OnDestroy() {
  if (rect_ != nullptr) ui_detail::Release(rect_->graphic_, this);
}

}  // namespace engine
