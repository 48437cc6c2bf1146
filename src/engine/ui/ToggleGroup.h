#pragma once
// Makes its toggles exclusive: at most one is on. Unless allowSwitchOff, the one that is on cannot
// be turned off by clicking it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() { SkipFrameCallbacks(); }

  bool allowSwitchOff = false;

  // The first toggle of the group that is on, or null.
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  // Turns every toggle off (onValueChanged fires unless `notify` is false).
  void SetAllTogglesOff(bool notify = true);
  // The members, in the order they joined.
  std::vector<Toggle*> toggles() const;

 private:
  friend class Toggle;
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  // `on` was just turned on: every other member goes off.
  void TurnOthersOff(Toggle* on, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
