/*
 * Merges the frames of several control sources into one frame of named axes and buttons. Update
 * polls the sources in turn and keeps each report in its slot, so that the next Update can tell a
 * new press from a hold. Reads turn a name into an index and take the value from the merged frame;
 * an unknown name gives a negative index.
 */
#include "engine/input/TouchControls.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

TouchControls*& CurrentSlot() {
  static TouchControls* current = nullptr;
  return current;
}

}  // namespace

void TouchControls::RegisterNames(const ControlNames& names) {
  for (const std::string& axis : names.axes())
    names_.AddAxis(axis);
  for (const std::string& button : names.buttons())
    names_.AddButton(button);
}

ControlSource& TouchControls::AddSource(std::unique_ptr<ControlSource> source) {
  // Taken before the move below leaves the pointer null.
  ControlSource& ref = *source;
  sources_.push_back(Slot{std::move(source), ControlFrame(names_)});
  return ref;
}

// On success the erase destroys the source, so the caller's reference dangles afterwards.
bool TouchControls::RemoveSource(const ControlSource& source) {
  auto it = std::find_if(sources_.begin(), sources_.end(),
                         [&source](const Slot& slot) { return slot.source.get() == &source; });
  if (it == sources_.end()) return false;
  sources_.erase(it);
  return true;
}

void TouchControls::Update() {
  // Saved before frame_ is cleared; names registered since the last Update are filled with 0,
  // meaning not held.
  wasHeld_.assign(frame_.held.begin(), frame_.held.end());
  wasHeld_.resize(names_.buttons().size(), 0);
  frame_.Clear(names_);
  const std::size_t buttonCount = names_.buttons().size();

  for (Slot& slot : sources_) {
    scratch_.Clear(names_);
    slot.source->Poll(names_, scratch_);
    scratch_.Resize(names_);  // a source may have replaced the frame wholesale
    slot.last.Resize(names_);
    for (std::size_t i = 0; i < scratch_.axes.size(); ++i)
      frame_.MergeAxis(static_cast<int>(i), scratch_.axes[i]);
    for (std::size_t b = 0; b < buttonCount; ++b) {
      const bool held = scratch_.held[b] != 0;
      // Compares a source with its own last report. If one source keeps a button held and a second
      // starts holding it, the second's last value is 0, so down is set although the merged hold
      // did not change.
      const bool freshPress = scratch_.down[b] != 0 || (held && slot.last.held[b] == 0);
      if (held) frame_.held[b] = 1;
      if (freshPress) frame_.down[b] = 1;
    }
    // Keeps this report for the next Update and passes the old buffers to scratch_, which is
    // cleared before it is polled into again.
    std::swap(slot.last, scratch_);
  }
  for (std::size_t b = 0; b < buttonCount; ++b) {
    if (frame_.held[b] != 0 && wasHeld_[b] == 0) frame_.down[b] = 1;
  }
}

void TouchControls::Reset() {
  frame_.Clear(names_);
  for (Slot& slot : sources_)
    slot.last.Clear(names_);
}

int TouchControls::AxisIndex(std::string_view name) const {
  const int index = names_.Axis(name);
  // The prefix keeps an axis and a button of the same name apart, so each gets its own warning.
  if (index < 0 && !quiet_ && warned_.emplace(std::string("axis:").append(name)).second) {
    Log::Warning("TouchControls: unknown axis '{}' reads 0", name);
  }
  return index;
}

int TouchControls::ButtonIndex(std::string_view name) const {
  const int index = names_.Button(name);
  if (index < 0 && !quiet_ && warned_.emplace(std::string("button:").append(name)).second) {
    Log::Warning("TouchControls: unknown button '{}' reads false", name);
  }
  return index;
}

float TouchControls::GetAxis(std::string_view name) const {
  return frame_.Axis(AxisIndex(name));
}
bool TouchControls::GetButton(std::string_view name) const {
  return frame_.Held(ButtonIndex(name));
}
bool TouchControls::GetButtonDown(std::string_view name) const {
  return frame_.Down(ButtonIndex(name));
}

// The kit must outlive its publication, because Current hands out a reference to it.
void TouchControls::SetCurrent(TouchControls* controls) {
  CurrentSlot() = controls;
}

const TouchControls& TouchControls::Current() {
  struct Idle {
    TouchControls kit;
    Idle() { kit.quiet_ = true; }
  };
  static const Idle idle;
  const TouchControls* current = CurrentSlot();
  return current != nullptr ? *current : idle.kit;
}

}  // namespace engine
