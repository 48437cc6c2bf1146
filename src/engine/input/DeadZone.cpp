/*
 * Cuts off small stick and trigger movement and rescales the rest, by axis or by stick length.
 */
#include "engine/input/DeadZone.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The cap of 0.99 keeps the divisor above zero. With a zone of 0.2, 0.6 becomes 0.5.
float Rescale(float magnitude, float deadZone) {
  const float zone = std::clamp(deadZone, 0.0f, 0.99f);
  if (!(magnitude > zone)) return 0.0f;  // also catches NaN
  return std::min(1.0f, (magnitude - zone) / (1.0f - zone));
}

}  // namespace

float ApplyDeadZone(float value, float deadZone) {
  const float scaled = Rescale(std::abs(value), deadZone);
  return value < 0.0f ? -scaled : scaled;
}

Vector2 ApplyRadialDeadZone(Vector2 stick, float deadZone) {
  const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
  const float scaled = Rescale(length, deadZone);
  // Also avoids dividing by a zero length.
  if (scaled == 0.0f) return {0.0f, 0.0f};
  return stick * (scaled / length);
}

}  // namespace engine
