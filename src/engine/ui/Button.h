#pragma once
// A pressable widget: onClick fires when a pointer goes down and up on it, or on Enter / gamepad A
// while it has focus. A button that is not interactable still catches the press (nothing behind it
// receives it) but does not fire.

#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  SubscriptionId AddListener(std::function<void()> listener, const void* owner = nullptr) {
    return onClick.Subscribe(std::move(listener), owner);
  }
  void RemoveListener(SubscriptionId id) { onClick.Unsubscribe(id); }
  void RemoveAllListeners() { onClick.Clear(); }

  // Fires onClick when interactable (what a click or a submit does).
  void Press();

  void OnPointerClick(PointerEventData& event) override;
  void OnSubmit() override { Press(); }
};

}  // namespace engine
