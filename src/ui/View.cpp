#include "ui/View.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/WindowCanvas.h"

void View::Setup(const ViewParams* /*viewParams*/) {}

void View::SetActiveView(bool isActive) {
  window_canvas::SetShown(_canv.Get(), isActive);
}

void View::Init() {
  _canv = engine::Ref<engine::Canvas>(GetComponentInChildren<engine::Canvas>(true));
}
