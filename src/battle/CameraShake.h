#pragma once
// Shakes the battle camera around its resting local position: a strong shake (0.3 s at full
// strength) or a light one (0.15 s at half). The strength also fades by 2 per second. A new shake
// restarts duration and strength. Frozen while the engine's time scale is 0.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class CameraShake : public engine::Behaviour {
 public:
  float maxShakeAmount = 4.0f;  // world units (and degrees of roll) at full strength
  float shakeDuration = 0;      // seconds left
  float shakeAmount = 0;
  engine::Vector3 originalPos{0, 0, 0};

  // Takes the current local position as the resting one (call after moving the camera on purpose).
  void Rest();
  void Shake();
  void ShakeShort();

  void OnEnable() override { Rest(); }
  void LateUpdate() override;
};
