/*
 * Jolts the camera around the local position that OnEnable stores as its rest. Shake and
 * ShakeShort only load a duration and a strength, which Update then spends frame by frame.
 */
#include "battle/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
engine::Vector3 InsideUnitSphere() {
  // Draws from the surrounding cube until a point falls inside the sphere, which spreads the
  // directions evenly; about half the draws are kept.
  for (;;) {
    const engine::Vector3 p{engine::Random::Looks().Range(-1.0f, 1.0f),
                            engine::Random::Looks().Range(-1.0f, 1.0f),
                            engine::Random::Looks().Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
}  // namespace

void CameraShake::Awake() {
  camTransform = transform();
}

void CameraShake::OnEnable() {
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

void CameraShake::Update() {
  if (engine::Time::timeScale() == 0) return;
  engine::Transform* t = camTransform.Get();
  if (t == nullptr) return;
  if (shakeDuration > 0) {
    t->SetLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
    t->SetLocalEulerAngles({0, 0, engine::Random::Looks().value() * shakeAmount});
    const float dt = engine::Time::deltaTime();
    shakeDuration -= dt;
    // At the default strength a strong shake falls from 0.7 to about 0.1 over its 0.3 s, a light
    // one from 0.35 to about 0.05.
    shakeAmount -= 2 * dt;
  } else {
    shakeDuration = 0;
    // Also runs on idle frames, so a local offset set elsewhere is overwritten at the next Update.
    t->SetLocalPosition(originalPos);
    t->SetLocalRotation({1, 0, 0, 0});
  }
}
