/*
 * Stores copies of control frames up to a limit and hands them out in a ring.
 */
#include "battle/training/InputLoop.h"

void InputLoop::StartRecording() {
  frames_.clear();
  frames_.reserve(kMaxFrames);
  cursor_ = 0;
  recording_ = true;
}

void InputLoop::Record(const engine::ControlFrame& frame) {
  if (!recording_) return;
  frames_.push_back(frame);
  if (length() >= kMaxFrames) recording_ = false;
}

const engine::ControlFrame* InputLoop::Next() {
  // Playback waits while a recording runs, since the loop is still growing.
  if (frames_.empty() || recording_) return nullptr;
  if (cursor_ >= frames_.size()) cursor_ = 0;
  return &frames_[cursor_++];
}
