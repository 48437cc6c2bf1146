/*
 * Tracks one string of blows: a landed blow starts or extends it, a failed blow or a free victim
 * ends it.
 */
#include "battle/training/ComboCounter.h"

#include <algorithm>

void ComboCounter::OnBlow(bool landed, int damage, int frame) {
  if (!landed) {
    if (running_) End(frame);
    return;
  }
  // Totals are cleared here rather than in End, since the read-out still shows them while fading.
  if (!running_) {
    running_ = true;
    hits_ = 0;
    damage_ = 0;
    endFrame_ = -1;
  }
  ++hits_;
  damage_ += damage;
  lastHitDamage_ = damage;
}

void ComboCounter::OnVictimFree(int frame) {
  if (running_) End(frame);
}

void ComboCounter::End(int frame) {
  running_ = false;
  endFrame_ = frame;
}

bool ComboCounter::Shows(int frame, int fadeFrames) const {
  if (hits_ < 2) return false;
  return running_ || (endFrame_ >= 0 && frame - endFrame_ < fadeFrames);
}

float ComboCounter::Opacity(int frame, int fadeFrames) const {
  if (!Shows(frame, fadeFrames)) return 0.0f;
  if (running_ || fadeFrames <= 0) return 1.0f;
  // Ended at frame 100 with 45 fade frames, frame 109 gives 1 - 9/45 = 0.8.
  return std::clamp(1.0f - static_cast<float>(frame - endFrame_) / static_cast<float>(fadeFrames), 0.0f,
                    1.0f);
}
