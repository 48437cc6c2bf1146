#pragma once
// The dummy's recorded loop: up to 10 s of the player's own control frames, recorded once and
// played back from the first frame, over and over.

#include <cstddef>
#include <vector>

#include "engine/input/ControlFrame.h"

class InputLoop {
 public:
  static constexpr int kMaxFrames = 600;  // 10 s at 60 frames a second

  // Forgets the loop and records from the next Record call.
  void StartRecording();
  // Ends the recording early (it ends by itself at kMaxFrames).
  void StopRecording() { recording_ = false; }
  bool recording() const { return recording_; }
  // Adds one frame while recording.
  void Record(const engine::ControlFrame& frame);

  // Playback: the frame to play now, then the next one; after the last comes the first. Null when
  // nothing was recorded.
  const engine::ControlFrame* Next();
  // Playback starts again at the first frame.
  void Rewind() { cursor_ = 0; }

  int length() const { return static_cast<int>(frames_.size()); }
  // The frame the next Next() returns.
  int cursor() const { return static_cast<int>(cursor_); }

 private:
  std::vector<engine::ControlFrame> frames_;
  std::size_t cursor_ = 0;
  bool recording_ = false;
};
