#pragma once
// One frame line of an input recording (the format is described in Recording.h): the input events
// the platform fed that frame and the control kit's combined frame.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlFrame.h"
#include "engine/input/ControlNames.h"
#include "engine/input/InputEvent.h"

struct TapeFrame {
  std::vector<engine::InputEvent> events;  // in the order they were fed
  engine::ControlFrame kit;                // sized for the header's names
};

// Reads a frame line of a recording of `version`, indexed by `names`. On failure: nullopt, and
// `error` names the JSON path (e.g. "in[0][1]: pointer id 4294967297 is out of range ...").
std::optional<TapeFrame> ParseTapeFrame(std::string_view line, int version, const engine::ControlNames& names,
                                        std::string& error);
// The frame line as written: only what is non-zero, "{}" for an idle frame.
std::string TapeFrameLine(const std::vector<engine::InputEvent>& events, const engine::ControlFrame& kit,
                          const engine::ControlNames& names);
