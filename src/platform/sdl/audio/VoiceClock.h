#pragma once
// The playback position of one voice, kept from a millisecond clock rather than read from the mixer:
// clip seconds advance at `rate` (the pitch) while running and stand still while paused.

#include <cstdint>

namespace sdlbackend {

class VoiceClock {
 public:
  // Starts running from clip time 0 at `nowMs`.
  void Start(std::uint64_t nowMs, double rate) {
    Rebase(nowMs, 0.0, rate);
    paused_ = false;
  }
  // Clip seconds since the start (not wrapped for loops).
  double Elapsed(std::uint64_t nowMs) const {
    if (paused_ || nowMs <= anchorMs_) return base_;
    return base_ + static_cast<double>(nowMs - anchorMs_) / 1000.0 * rate_;
  }
  void Pause(std::uint64_t nowMs) {
    if (paused_) return;
    base_ = Elapsed(nowMs);
    paused_ = true;
  }
  void Resume(std::uint64_t nowMs) {
    if (!paused_) return;
    anchorMs_ = nowMs;
    paused_ = false;
  }
  // Continues from `clipTime` at `rate`; keeps the paused state.
  void Rebase(std::uint64_t nowMs, double clipTime, double rate) {
    base_ = clipTime;
    anchorMs_ = nowMs;
    rate_ = rate;
  }

 private:
  double base_ = 0;
  std::uint64_t anchorMs_ = 0;
  double rate_ = 1;
  bool paused_ = false;
};

}  // namespace sdlbackend
