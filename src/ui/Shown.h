#pragma once
// Showing and hiding a widget held by reference (its whole object); a reference to nothing is left
// alone, so a template without the widget still builds its screen.

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ui {

template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
  T* target = widget.Get();
  if (target == nullptr) return;
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    target->SetActive(shown);
  } else {
    target->gameObject()->SetActive(shown);
  }
}

}  // namespace ui
