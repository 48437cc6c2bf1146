#pragma once
// What a pad button looks like in hints and the controls help, by how the pad marks its buttons:
// a base picture (face disc, shoulder, trigger, small pill), a symbol drawn on it or letters, a
// tint, and the name plain-text hints use. The pictures are recipes of the "Pads" sheet.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"

namespace engine {
class Input;
}

struct PadGlyph {
  std::string_view base;    // sprite, e.g. "Pads/pad_face"
  std::string_view symbol;  // sprite drawn over the base, or empty
  std::string_view text;    // letters drawn over the base, or empty
  engine::Color tint;       // of the base
  std::string_view name;    // in plain-text hints: "A", "Cross", "L1"
  bool operator==(const PadGlyph&) const = default;
};

PadGlyph GlyphFor(engine::GamepadStyle style, engine::GamepadButton button);
// The triggers (read through their axes).
PadGlyph TriggerGlyph(engine::GamepadStyle style, bool right);

// The style hints show now: the last pad's when the last press came from a pad, else none.
struct HintDevice {
  bool pad = false;
  engine::GamepadStyle style = engine::GamepadStyle::Generic;
};
HintDevice CurrentHintDevice(const engine::Input& input);
