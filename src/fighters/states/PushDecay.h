#pragma once
// How a push slows down each frame. Neither goes below 0 (a negative speed would pull the fighter
// back for a frame).

#include <algorithm>

// Proportional, for hits and rushes: less friction × speed × dt.
inline float SlowPush(float speed, float friction, float dt) {
  return speed > 0 ? std::max(0.0f, speed - friction * speed * dt) : 0.0f;
}

// Linear, for attack and counter lunges: less friction × dt.
inline float SlowLunge(float speed, float friction, float dt) {
  return speed > 0 ? std::max(0.0f, speed - friction * dt) : 0.0f;
}
