/*
 * Turns the current Input state into a ControlFrame through a set of bindings. Poll walks the axis
 * bindings, merging the strongest value of each into the frame, then the button bindings,
 * combining keys, pad buttons and axis thresholds into held and down flags. Key and button presses
 * come from Input's own edges, but threshold presses are found by comparing with the previous
 * poll, so thresholdWasHeld_ must keep the same shape as bindings_.buttons.
 */
#include "engine/input/BindingSource.h"

#include <utility>

#include "engine/input/DeadZone.h"

namespace engine {
namespace {

float PairValue(bool negative, bool positive) {
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

bool PastThreshold(float value, float threshold) {
  return threshold > 0.0f ? value >= threshold : value <= threshold;
}

bool IsHorizontal(GamepadAxis axis) {
  return axis == GamepadAxis::LeftX || axis == GamepadAxis::RightX;
}

}  // namespace

BindingSource::BindingSource(const Input& input, InputBindings bindings)
    : input_(input), bindings_(std::move(bindings)) {
  thresholdWasHeld_.reserve(bindings_.buttons.size());
  for (const ButtonBindings& button : bindings_.buttons) {
    // Flags start at 0, so an axis already past its threshold at the first poll counts as a press.
    thresholdWasHeld_.emplace_back(button.gamepadAxes.size(), 0);
  }
}

void BindingSource::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  // Old flags belong to the old lists and would be read at the wrong positions.
  thresholdWasHeld_.clear();
  for (const ButtonBindings& button : bindings_.buttons) {
    thresholdWasHeld_.emplace_back(button.gamepadAxes.size(), 0);
  }
}

namespace {
// A plain pointer, so SetCurrent(nullptr) has to come before the source is destroyed.
BindingSource* currentSource = nullptr;
}  // namespace

void BindingSource::SetCurrent(BindingSource* source) {
  currentSource = source;
}

BindingSource* BindingSource::Current() {
  return currentSource;
}

// Goes pad by pad, since a radial dead zone needs both axes of one stick; asking for any pad could
// mix x of one with y of another.
float BindingSource::ReadPadAxis(const GamepadAxisBinding& binding) const {
  const std::optional<GamepadAxis> partner = StickPartner(binding.axis);
  float best = 0.0f;
  for (int pad : input_.ConnectedGamepads()) {
    const float raw = input_.GetGamepadAxis(pad, binding.axis);
    float value = 0.0f;
    if (partner) {
      const float other = input_.GetGamepadAxis(pad, *partner);
      const Vector2 stick = IsHorizontal(binding.axis) ? Vector2{raw, other} : Vector2{other, raw};
      // With x 0.3, y 0.4 and a zone of 0.2, the length 0.5 becomes 0.375 and x comes out as
      // 0.225.
      const Vector2 shaped = ApplyRadialDeadZone(stick, binding.deadZone);
      value = IsHorizontal(binding.axis) ? shaped.x : shaped.y;
    } else {
      value = ApplyDeadZone(raw, binding.deadZone);
    }
    best = LargerMagnitude(best, binding.invert ? -value : value);
  }
  return best;
}

void BindingSource::Poll(const ControlNames& names, ControlFrame& out) {
  constexpr int kAny = Input::kAnyGamepad;
  for (const AxisBindings& axis : bindings_.axes) {
    const int index = names.Axis(axis.name);
    if (index < 0) continue;
    float value = 0.0f;
    for (const KeyPairBinding& keys : axis.keys) {
      value = LargerMagnitude(value, PairValue(input_.GetKey(keys.negative), input_.GetKey(keys.positive)));
    }
    for (const GamepadButtonPairBinding& pads : axis.gamepadButtons) {
      // Either side of the pair may be unset and then counts as not pressed.
      const bool negative = pads.negative && input_.GetGamepadButton(kAny, *pads.negative);
      const bool positive = pads.positive && input_.GetGamepadButton(kAny, *pads.positive);
      value = LargerMagnitude(value, PairValue(negative, positive));
    }
    for (const GamepadAxisBinding& stick : axis.gamepadAxes)
      value = LargerMagnitude(value, ReadPadAxis(stick));
    // Merges instead of setting, so several bindings for one axis name keep the strongest.
    out.MergeAxis(index, value);
  }

  for (std::size_t b = 0; b < bindings_.buttons.size(); ++b) {
    const ButtonBindings& button = bindings_.buttons[b];
    const int index = names.Button(button.name);
    bool held = false;
    bool pressed = false;
    for (KeyCode key : button.keys) {
      held = held || input_.GetKey(key);
      pressed = pressed || input_.GetKeyDown(key);
    }
    for (GamepadButton padButton : button.gamepadButtons) {
      held = held || input_.GetGamepadButton(kAny, padButton);
      pressed = pressed || input_.GetGamepadButtonDown(kAny, padButton);
    }
    std::vector<std::uint8_t>& wasHeld = thresholdWasHeld_[b];
    for (std::size_t t = 0; t < button.gamepadAxes.size(); ++t) {
      const GamepadThresholdBinding& trigger = button.gamepadAxes[t];
      const bool past = PastThreshold(input_.GetGamepadAxis(kAny, trigger.axis), trigger.threshold);
      held = held || past;
      // For a threshold of 0.5, polls of 0.3, 0.6 and 0.7 give a press only at 0.6.
      pressed = pressed || (past && wasHeld[t] == 0);
      wasHeld[t] = past ? 1 : 0;
    }
    // Tested only after the thresholds, so their history stays current even while the name is not
    // registered.
    if (index < 0) continue;
    // Writes only true, so a second binding of the same button cannot clear what the first one
    // set.
    if (held) out.SetHeld(index, true);
    if (pressed) out.SetDown(index, true);
  }
}

}  // namespace engine
