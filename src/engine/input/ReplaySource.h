#pragma once
// Plays recorded kit frames back, one per update, so a recorded fight can be run again.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/input/ControlSource.h"

namespace engine {

class ReplaySource : public ControlSource {
 public:
  ReplaySource() = default;
  // Frames as recorded from TouchControls::frame(), oldest first.
  explicit ReplaySource(std::vector<ControlFrame> frames) : frames_(std::move(frames)) {}

  void Append(ControlFrame frame) { frames_.push_back(std::move(frame)); }
  // Restarts from the first frame.
  void Rewind() { next_ = 0; }
  // Frames already played.
  std::size_t position() const { return next_; }
  std::size_t size() const { return frames_.size(); }
  // True once every frame has been played; further updates see an idle frame.
  bool finished() const { return next_ >= frames_.size(); }

  void Poll(const ControlNames& names, ControlFrame& out) override;

 private:
  std::vector<ControlFrame> frames_;
  std::size_t next_ = 0;
};

}  // namespace engine
