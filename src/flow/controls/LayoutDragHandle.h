#pragma once
// A control of the layout editor's preview: pressing it selects it, dragging moves it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

class ControlsSetup;

class LayoutDragHandle : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerMoveHandler,
                         public engine::IPointerUpHandler {
 public:
  LayoutDragHandle() { SkipFrameCallbacks(); }

  ControlsSetup* editor = nullptr;  // outlives the handle (it owns the preview)
  std::string control;              // the control's name in the layout

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerMove(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;

 private:
  int pointer_ = -1;
};
