#pragma once
// The keyboard and gamepad, read through bindings, as a control source. Gamepads are read from every
// connected pad at once (the strongest stick wins).

#include <cstdint>
#include <vector>

#include "engine/input/ControlSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"

namespace engine {

class BindingSource : public ControlSource {
 public:
  // Reads `input`, which must outlive this source (normally the engine's Input).
  BindingSource(const Input& input, InputBindings bindings);

  const InputBindings& bindings() const { return bindings_; }
  // Swaps in new bindings from the next poll (the player remapped a key); their button and axis
  // lists must name the same controls.
  void SetBindings(InputBindings bindings);

  // The keyboard and pad source of the running game (not owned; may be null), for screens that
  // change the bindings.
  static void SetCurrent(BindingSource* source);
  static BindingSource* Current();

  // Reads the state `input` holds for the current frame; call once per frame after the input pump.
  // Axis value: the strongest of its bindings; a key pair held both ways reads 0.
  // Held: any binding holds. Down: a bound key or pad button went down this frame, or a bound axis
  // crossed its threshold since the previous poll.
  void Poll(const ControlNames& names, ControlFrame& out) override;

 private:
  float ReadPadAxis(const GamepadAxisBinding& binding) const;

  const Input& input_;
  InputBindings bindings_;
  // Per button binding, per threshold entry: was it past the threshold at the previous poll.
  std::vector<std::vector<std::uint8_t>> thresholdWasHeld_;
};

}  // namespace engine
