/*
 * Turns the fingers on an on-screen button into one held state, published when the first finger
 * lands and when the last one leaves.
 */
#include "engine/ui/TouchButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WidgetControl.h"

namespace engine {

void TouchButton::OnPointerDown(PointerEventData& event) {
  // Only presses check the group, so a finger already holding can still let go after interaction
  // is turned off.
  if (!CanvasGroup::AllowsInteraction(gameObject())) return;
  if (std::find(fingers_.begin(), fingers_.end(), event.pointerId) != fingers_.end()) return;
  fingers_.push_back(event.pointerId);
  if (fingers_.size() == 1) Publish(true);
}

void TouchButton::OnPointerUp(PointerEventData& event) {
  const std::size_t before = fingers_.size();
  std::erase(fingers_, event.pointerId);
  // The count check keeps a lift whose press was ignored from publishing a release.
  if (before > 0 && fingers_.empty()) Publish(false);
}

void TouchButton::Release() {
  if (fingers_.empty()) return;
  fingers_.clear();
  Publish(false);
}

void TouchButton::Publish(bool held) {
  // Tinted first, so a button without a control name still shows presses.
  if (Graphic* g = GetComponent<Graphic>()) g->SetTint(held ? pressedColor : Color::White());
  if (control.empty()) {
    Log::Warning("TouchButton '{}' has no control name", gameObject()->name());
    return;
  }
  if (WidgetSource* s = ui_detail::SourceFor(source)) s->SetButtonHeld(control, held);
}

}  // namespace engine
