/*
 * Converts between world positions and output pixels, and keeps enabled cameras listed in the
 * RenderPipeline, from which main() chooses. The conversions and WorldUnitsPerPixel() share
 * HalfExtents(), which relies on the aspect set by SetViewportSize().
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

void Camera::SetViewportSize(Vector2 pixels) {
  viewport_ = pixels;
  aspect_ = pixels.y > 0 ? pixels.x / pixels.y : 1.0f;
}

Vector2 Camera::HalfExtents(float distance) const {
  // At 60 degrees and distance 10 the half height is tan(30°) * 10, about 5.77. Orthographic size
  // ignores distance.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDegToRad) * distance;
  return {halfH * aspect_, halfH};
}

float Camera::WorldUnitsPerPixel(float distance) const {
  return viewport_.y > 0 ? 2.0f * HalfExtents(distance).y / viewport_.y : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Transform* t = transform();
  Vector3 rel = glm::inverse(t->rotation()) * (world - t->position());
  const float distance = rel.z;
  // For perspective, points at or behind the camera are projected as if 1e-4 ahead, which avoids
  // dividing by zero or a negative extent. The returned z keeps the real distance, so callers can
  // detect them.
  Vector2 half = HalfExtents(orthographic ? 1.0f : (distance > 1e-4f ? distance : 1e-4f));
  Vector2 ndc{rel.x / half.x, rel.y / half.y};
  return {(ndc.x + 1.0f) * 0.5f * viewport_.x, (1.0f - ndc.y) * 0.5f * viewport_.y, distance};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Transform* t = transform();
  Vector2 ndc{screen.x / viewport_.x * 2.0f - 1.0f, 1.0f - screen.y / viewport_.y * 2.0f};
  Vector2 half = HalfExtents(orthographic ? 1.0f : screen.z);
  Vector3 rel{ndc.x * half.x, ndc.y * half.y, screen.z};
  return t->position() + t->rotation() * rel;
}

void Camera::OnEnable() {
  RenderPipeline::I().AddCamera(this);
}
void Camera::OnDisable() {
  RenderPipeline::I().RemoveCamera(this);
}

// Returns null when no camera is registered. On equal depth the one listed first wins.
Camera* Camera::main() {
  Camera* best = nullptr;
  Camera* anyCam = nullptr;
  for (Camera* c : RenderPipeline::I().cameras()) {
    if (anyCam == nullptr || c->depth < anyCam->depth) anyCam = c;
    if (c->gameObject()->CompareTag("MainCamera") && (best == nullptr || c->depth < best->depth)) best = c;
  }
  return best != nullptr ? best : anyCam;
}

}  // namespace engine
