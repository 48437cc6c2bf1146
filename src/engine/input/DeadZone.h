#pragma once
// Dead zones for analogue sticks and triggers. Values inside the zone read 0; outside it the
// remaining travel is stretched back to the full range, so a value just past the zone reads ~0
// and a fully pushed stick still reads 1.

#include "engine/core/Math.h"

namespace engine {

// One axis. `deadZone` is a fraction of full travel, clamped to 0..0.99; the result keeps the sign
// and lies in -1..1. NaN reads 0.
float ApplyDeadZone(float value, float deadZone);

// A whole stick, by its distance from the centre, so diagonals are treated like straight pushes.
// The result has the input's direction and a length in 0..1.
Vector2 ApplyRadialDeadZone(Vector2 stick, float deadZone);

}  // namespace engine
