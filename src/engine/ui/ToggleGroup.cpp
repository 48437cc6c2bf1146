/*
 * Keeps the member list behind exclusive toggles. References that no longer resolve are skipped
 * when listing and purged whenever a toggle is added or removed.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

Toggle* ToggleGroup::ActiveToggle() const {
  for (const Ref<Toggle>& t : toggles_) {
    if (Toggle* toggle = t.Get(); toggle != nullptr && toggle->isOn()) return toggle;
  }
  return nullptr;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_) {
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // toggles() returns a separate vector, so a listener that adds or removes members does not
  // disturb this loop.
  for (Toggle* t : toggles())
    t->Set(false, notify);
}

void ToggleGroup::Add(Toggle* toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return t.Get() == nullptr; });
  // Toggles add themselves again on each enable; a listed one keeps its place.
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return t.Get() == nullptr || t.Get() == toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle* on, bool notify) {
  for (Toggle* t : toggles()) {
    // Members already off return early from Set() and fire nothing.
    if (t != on) t->Set(false, notify);
  }
}

}  // namespace engine
