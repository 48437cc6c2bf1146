#pragma once
// One frame of the control kit: every axis value and every button's held and pressed-this-frame
// flags, indexed as in ControlNames. The same shape is what a ControlSource fills in each frame,
// what TouchControls exposes as its combined result, and what replays record and play back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/ControlNames.h"

namespace engine {

// Of two axis values, the one farther from zero (sign kept); the first wins a tie.
float LargerMagnitude(float a, float b);

struct ControlFrame {
  std::vector<float> axes;         // -1..1, by axis index
  std::vector<std::uint8_t> held;  // 0/1, by button index: the button is down now
  std::vector<std::uint8_t> down;  // 0/1, by button index: a press started this frame

  ControlFrame() = default;
  // All zero, sized for `names`.
  explicit ControlFrame(const ControlNames& names);

  // Zeroes everything and sizes the frame for `names`.
  void Clear(const ControlNames& names);
  // Sizes the frame for `names` keeping existing values (new names read zero).
  void Resize(const ControlNames& names);

  // Reads; an index outside the frame reads 0 / false.
  float Axis(int index) const;
  bool Held(int index) const;
  bool Down(int index) const;

  // Writes; an index outside the frame (e.g. -1 for an unknown name) is ignored.
  // Axis values are clamped to -1..1 and NaN becomes 0.
  void SetAxis(int index, float value);
  // Keeps whichever of the current and the given value is larger in magnitude.
  void MergeAxis(int index, float value);
  void SetHeld(int index, bool held);
  void SetDown(int index, bool down);

  friend bool operator==(const ControlFrame&, const ControlFrame&) = default;

  // Compact JSON: only non-zero entries, e.g. {"axes":{"MoveX":-1},"held":["Guard"],"down":["Fire"]};
  // an idle frame is {}.
  nlohmann::json ToJson(const ControlNames& names) const;
  std::string ToString(const ControlNames& names) const;  // ToJson on one line
  // Reverse of ToJson. Unknown names, values outside -1..1 and unknown keys are refused: returns
  // nullopt and, when `error` is given, a message naming the JSON path (e.g. "held[1]: unknown button 'X'").
  static std::optional<ControlFrame> FromJson(const nlohmann::json& json, const ControlNames& names,
                                              std::string* error = nullptr);
  static std::optional<ControlFrame> FromString(std::string_view text, const ControlNames& names,
                                                std::string* error = nullptr);
};

}  // namespace engine
