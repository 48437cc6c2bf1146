#include "battle/CameraShake.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
engine::Vector3 InsideUnitSphere() {
  for (;;) {
    const engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                            engine::Random::Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
}  // namespace

void CameraShake::Rest() {
  originalPos = transform()->localPosition();
}

void CameraShake::Shake() {
  shakeDuration = 0.3f;
  shakeAmount = maxShakeAmount;
}

void CameraShake::ShakeShort() {
  shakeDuration = 0.15f;
  shakeAmount = maxShakeAmount * 0.5f;
}

void CameraShake::LateUpdate() {
  if (engine::Time::timeScale() == 0) return;
  engine::Transform* t = transform();
  if (shakeDuration > 0) {
    t->SetLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
    t->SetLocalEulerZ(engine::Random::value() * shakeAmount);
    const float dt = engine::Time::deltaTime();
    shakeDuration -= dt;
    shakeAmount -= 2 * dt;
  } else if (shakeDuration != 0 || t->localPosition() != originalPos) {
    shakeDuration = 0;
    t->SetLocalPosition(originalPos);
    t->SetLocalEulerZ(0);
  }
}
