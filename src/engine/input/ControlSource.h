#pragma once
// Something that feeds the control kit: bindings, an on-screen widget, a script, a replay.

#include "engine/input/ControlFrame.h"
#include "engine/input/ControlNames.h"

namespace engine {

class ControlSource {
 public:
  virtual ~ControlSource() = default;

  // Called once per TouchControls::Update. `out` arrives zeroed and sized for `names`. Write this
  // source's axis values (-1..1), which buttons it holds now, and `down` for every press that began
  // since the previous poll - including one that already ended (a tap shorter than a frame).
  // A source need not report `down` for a press it also reports held: the kit notices that edge.
  virtual void Poll(const ControlNames& names, ControlFrame& out) = 0;
};

}  // namespace engine
