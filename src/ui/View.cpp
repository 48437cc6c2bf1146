/*
 * Init finds the canvas, and SetActiveView then switches that canvas alone, so Init has to run
 * before showing or hiding has an effect.
 */
#include "ui/View.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/WindowCanvas.h"

void View::Setup(const ViewParams* /*viewParams*/) {}

void View::SetActiveView(bool isActive) {
  window_canvas::SetShown(_canv.Get(), isActive);
}

void View::Init() {
  engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
  _canv = engine::Ref<engine::Canvas>(canvas);
  // A back button already set on the canvas wins over the search by name.
  if (canvas == nullptr || canvas->backButton.Get() != nullptr) return;
  // A screen's BTN_BACK is what the back key presses.
  std::vector<engine::Button*> buttons;
  gameObject()->GetComponentsInChildren<engine::Button>(buttons, true);
  for (engine::Button* button : buttons) {
    if (button->gameObject()->name() == kBackButtonName) {
      canvas->backButton = engine::Ref<engine::Selectable>(button);
      return;
    }
  }
}
