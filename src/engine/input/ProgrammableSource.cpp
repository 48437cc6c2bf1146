/*
 * Keeps axis and button states set by name from code and writes them into a control frame when
 * polled. Setters create an entry on first use, while getters only look one up. Axis values and
 * held buttons last from poll to poll; a pending press or a tap is used up by a single Poll, even
 * when the kit does not know the name.
 */
#include "engine/input/ProgrammableSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// The reference holds only until another axis is added, since push_back may move the elements.
ProgrammableSource::AxisState& ProgrammableSource::AxisFor(std::string_view name) {
  auto it = std::find_if(axes_.begin(), axes_.end(), [name](const AxisState& a) { return a.name == name; });
  if (it != axes_.end()) return *it;
  axes_.push_back(AxisState{std::string(name)});
  return axes_.back();
}

ProgrammableSource::ButtonState& ProgrammableSource::ButtonFor(std::string_view name) {
  auto it =
      std::find_if(buttons_.begin(), buttons_.end(), [name](const ButtonState& b) { return b.name == name; });
  if (it != buttons_.end()) return *it;
  buttons_.push_back(ButtonState{std::string(name)});
  return buttons_.back();
}

const ProgrammableSource::ButtonState* ProgrammableSource::FindButton(std::string_view name) const {
  auto it =
      std::find_if(buttons_.begin(), buttons_.end(), [name](const ButtonState& b) { return b.name == name; });
  return it == buttons_.end() ? nullptr : &*it;
}

void ProgrammableSource::SetAxis(std::string_view axis, float value) {
  // NaN is caught first because every comparison with it is false, so clamp would hand it back.
  AxisFor(axis).value = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

float ProgrammableSource::GetAxis(std::string_view axis) const {
  auto it = std::find_if(axes_.begin(), axes_.end(), [axis](const AxisState& a) { return a.name == axis; });
  return it == axes_.end() ? 0.0f : it->value;
}

void ProgrammableSource::Press(std::string_view button) {
  ButtonState& b = ButtonFor(button);
  if (b.held) return;
  b.held = true;
  b.pendingPress = true;
}

// pendingPress is left alone, so a Press and Release before one poll report down with held false.
// Clearing tap likewise ends a tap's hold but keeps its press.
void ProgrammableSource::Release(std::string_view button) {
  ButtonState& b = ButtonFor(button);
  b.held = false;
  b.tap = false;
}

void ProgrammableSource::SetButton(std::string_view button, bool held) {
  if (held) {
    Press(button);
  } else {
    Release(button);
  }
}

void ProgrammableSource::Tap(std::string_view button) {
  ButtonState& b = ButtonFor(button);
  b.pendingPress = true;
  if (!b.held) b.tap = true;  // an already held button stays held after the tap
}

bool ProgrammableSource::IsHeld(std::string_view button) const {
  const ButtonState* b = FindButton(button);
  return b != nullptr && (b->held || b->tap);
}

void ProgrammableSource::Clear() {
  axes_.clear();
  buttons_.clear();
}

void ProgrammableSource::WarnUnknown(std::string_view kind, const std::string& name) {
  // insert gives true only for a new entry, so each kind and name warns once; Clear does not empty
  // this set.
  if (warned_.insert(std::string(kind) + ":" + name).second) {
    Log::Warning("ProgrammableSource: unknown {} '{}' is ignored", kind, name);
  }
}

void ProgrammableSource::Poll(const ControlNames& names, ControlFrame& out) {
  // Room for every registered name, so the first press of a button mid-fight does not grow the
  // lists.
  axes_.reserve(names.axes().size());
  buttons_.reserve(names.buttons().size());
  for (const AxisState& a : axes_) {
    const int index = names.Axis(a.name);
    if (index < 0) {
      // An unknown axis resting at 0 stays silent and warns only once it carries a value.
      if (a.value != 0.0f) WarnUnknown("axis", a.name);
      continue;
    }
    out.SetAxis(index, a.value);
  }
  for (ButtonState& b : buttons_) {
    const int index = names.Button(b.name);
    if (index < 0) {
      if (b.held || b.pendingPress || b.tap) WarnUnknown("button", b.name);
    } else {
      // A tap on a free button gives held and down in this poll; both flags are cleared below, so
      // the next poll gives neither.
      out.SetHeld(index, b.held || b.tap);
      out.SetDown(index, b.pendingPress);
    }
    b.pendingPress = false;
    b.tap = false;
  }
}

}  // namespace engine
