#include "battle/Rotate.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Awake() {
  angle = transform()->eulerAngles();
}

void Rotate::Update() {
  // Wrapped so a long fight does not eat the float's precision.
  angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::Time::deltaTime(), 360.0f);
  transform()->SetEulerAngles(angle);
}
