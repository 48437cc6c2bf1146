/*
 * Plays stored frames in order, one per Poll, each resized to the kit's names.
 */
#include "engine/input/ReplaySource.h"

namespace engine {

void ReplaySource::Poll(const ControlNames& names, ControlFrame& out) {
  if (finished()) return;
  out = frames_[next_++];
  out.Resize(names);
}

}  // namespace engine
