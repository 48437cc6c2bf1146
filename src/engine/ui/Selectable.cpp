/*
 * Tracks the pointers holding a widget and turns them, the interactable flags and the focus into
 * one look. Pointer events call RefreshLook() at once instead of waiting for the UI pass. Awake()
 * claims the widget's slot on its RectTransform and OnDestroy() gives it back.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIComponentSlot.h"
#include "engine/ui/UISystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Selectable::isFocused() const {
  return UISystem::I().focused() == this;
}

void Selectable::Select() {
  UISystem::I().SetFocus(this, true);
}

void Selectable::OnPointerDown(PointerEventData& event) {
  // Each pointer id is listed once, and the widget stays pressed until the last listed pointer
  // goes up.
  if (std::find(pressingPointers_.begin(), pressingPointers_.end(), event.pointerId) ==
      pressingPointers_.end()) {
    pressingPointers_.push_back(event.pointerId);
  }
  RefreshLook(CanvasGroup::AllowsInteraction(gameObject()));
}

void Selectable::OnPointerUp(PointerEventData& event) {
  std::erase(pressingPointers_, event.pointerId);
  RefreshLook(CanvasGroup::AllowsInteraction(gameObject()));
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::ApplyScale(bool pressed) {
  Graphic* g = Target();
  Transform* t = g != nullptr ? g->transform() : transform();
  // scaled_ lets the base scale be captured only on entering the press. RefreshLook() runs
  // repeatedly while held, and without the guard 0.94 would compound to 0.8836 on the second call.
  if (pressed && !scaled_) {
    baseScale_ = t->localScale();
    t->SetLocalScale(baseScale_ * pressedScale);
    scaled_ = true;
  } else if (!pressed && scaled_) {
    t->SetLocalScale(baseScale_);
    scaled_ = false;
  }
}

void Selectable::RefreshLook(bool groupInteractable) {
  State s = State::Normal;
  // Order sets priority: disabled beats pressed, and pressed beats focused.
  if (!interactable_ || !groupInteractable) {
    s = State::Disabled;
  } else if (isPressed()) {
    s = State::Pressed;
  } else if (isFocused() && UISystem::I().focusVisible()) {
    s = State::Focused;
  }
  shown_ = s;
  const bool tint = transition == Transition::ColorTint || transition == Transition::ColorTintAndScale;
  const bool scale = transition == Transition::Scale || transition == Transition::ColorTintAndScale;
  if (Graphic* g = Target(); g != nullptr && tint) {
    static_assert(static_cast<int>(State::Disabled) == 3);
    // Indexed by State, so the entries must follow the enum's order; the assert only pins Disabled
    // to 3.
    const Color colors[4] = {normalColor, focusedColor, pressedColor, disabledColor};
    g->SetTint(colors[static_cast<int>(s)]);
  }
  // Also called when not pressed, which restores the base scale.
  ApplyScale(scale && s == State::Pressed);
}

void Selectable::Awake() {
  rect_ = ui_detail::RequireRect(*this, "Selectable");
  // After a refused claim rect_ is null, so OnDestroy() does not try to release the slot.
  if (rect_ != nullptr && !ui_detail::Claim(rect_->selectable_, this, "Selectable")) rect_ = nullptr;
}

void Selectable::OnDisable() {
  // Drops held pointers, so isPressed() does not stay true while waiting for their up events.
  pressingPointers_.clear();
  ApplyScale(false);
  if (Graphic* g = Target()) g->SetTint(Color::White());
  shown_ = State::Normal;
}

void Selectable::OnDestroy() {
  if (rect_ != nullptr) ui_detail::Release(rect_->selectable_, this);
}

}  // namespace engine
