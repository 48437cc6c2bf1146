/*
 * Pointer clicks funnel through Press, where IsInteractable is checked at fire time.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*event*/) {
  Press();
}

}  // namespace engine
