#pragma once
// Shakes the battle camera inside its rig: a strong shake (0.3 s at full strength) or a light one
// (0.15 s at half). Each frame of a shake jolts the camera's local position and rolls it; the
// strength fades by 2 per second. A new shake restarts duration and strength. Frozen while the
// engine's time scale is 0. The rig above it is where the controller frames, so the two never
// fight over one transform.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraShake : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> camTransform;
  float shakeDuration = 0;               // seconds left
  float shakeAmount = 0;                 // world units of jolt (and degrees of roll) now
  float maxShakeAmount = 0.7f;           // strength of a strong shake
  engine::Vector3 originalPos{0, 0, 0};  // local position at rest

  void Shake();
  void ShakeShort();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
