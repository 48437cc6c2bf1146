#include "battle/PowerBarSweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void PowerBarSweep::Advance(float seconds) {
  if (sweepTime <= 0 || speed == 0) return;
  // Kept inside one round trip, so a long wait does not eat the float's precision.
  phase_ = std::fmod(phase_ + seconds * speed / sweepTime, 2.0f);
}

float PowerBarSweep::Fill() const {
  const float way = phase_ <= 1.0f ? phase_ : 2.0f - phase_;
  const float sine = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * way);
  const float ease = std::clamp(turnEase, 0.0f, 1.0f);
  return std::clamp(way + (sine - way) * ease, 0.0f, 1.0f);
}
