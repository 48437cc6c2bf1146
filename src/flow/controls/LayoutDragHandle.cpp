/*
 * Passes one pointer's press and drag to the layout editor. Other pointers are ignored until that
 * one lifts, so a second finger cannot take over.
 */
#include "flow/controls/LayoutDragHandle.h"

#include "flow/controls/ControlsSetup.h"

void LayoutDragHandle::OnPointerDown(engine::PointerEventData& event) {
  if (pointer_ >= 0 || editor == nullptr) return;
  pointer_ = event.pointerId;
  editor->Select(control);
}

void LayoutDragHandle::OnPointerMove(engine::PointerEventData& event) {
  if (event.pointerId != pointer_ || editor == nullptr) return;
  editor->Drag(control, event.canvasDelta);
}

void LayoutDragHandle::OnPointerUp(engine::PointerEventData& event) {
  if (event.pointerId == pointer_) pointer_ = -1;
}
