#pragma once
// Shakes the battle camera: a strong shake (0.3 s at full strength) or a light one (0.15 s at
// half). The strength also fades by 2 per second. A new shake restarts duration and strength.
// Frozen while the engine's time scale is 0. The camera's controller adds `offset` and `roll` to
// the place it frames, so framing and shaking do not fight over the camera.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CameraShake : public engine::Behaviour {
 public:
  float maxShakeAmount = 4.0f;  // world units (and degrees of roll) at full strength
  float shakeDuration = 0;      // seconds left
  float shakeAmount = 0;
  engine::Vector3 offset{0, 0, 0};  // this frame's displacement, world units
  float roll = 0;                   // this frame's roll, degrees

  void Shake();
  void ShakeShort();

  void Update() override;
};
