#pragma once
// An on/off widget. A click or a submit flips it; onValueChanged reports every change made through
// SetIsOn. Toggles sharing a ToggleGroup are exclusive: turning one on turns the others off.
// `graphic` (a checkmark) is enabled while on.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  // Sets the value; onValueChanged fires when it changes. Keeps the group exclusive.
  void SetIsOn(bool on);
  // Sets the value without firing onValueChanged (restoring saved settings).
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_.Get(); }
  // Joins `group` (null leaves the current one).
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& event) override;
  void OnSubmit() override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  friend struct UIComponentLoaders;
  void Set(bool on, bool notify);
  void RefreshGraphic();
  void Flip();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
