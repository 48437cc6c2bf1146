/*
 * Holds an on/off value that clicks and submits change through Flip(), while every value change
 * ends in Set(). Set() keeps the checkmark and the group in step with the value.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  RefreshGraphic();
  // The others go off before this toggle's event fires, so its listeners find the group already
  // exclusive.
  if (on) {
    if (ToggleGroup* g = group_.Get()) g->TurnOthersOff(this, notify);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::RefreshGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Remove(this);
  group_ = group;
  if (group != nullptr) {
    group->Add(this);
    // A toggle that joins while on wins over the member that was on.
    if (isOn_) group->TurnOthersOff(this, true);
  }
}

void Toggle::Flip() {
  if (!IsInteractable()) return;
  // Blocks only the user's switch-off; SetIsOn(false) still works.
  if (isOn_ && group_.Get() != nullptr && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
  Flip();
}

void Toggle::OnSubmit() {
  Flip();
}

void Toggle::OnEnable() {
  RefreshGraphic();
  if (ToggleGroup* g = group_.Get()) {
    g->Add(this);
    if (isOn_) g->TurnOthersOff(this, false);
  }
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Remove(this);
  Selectable::OnDestroy();
}

}  // namespace engine
