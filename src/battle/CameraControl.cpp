#include "battle/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "battle/CameraShake.h"
#include "battle/MapInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void CameraControl::SetMap(const MapInfo* map) {
  map_ = map;
  if (map_ != nullptr) ApplyStartView(*map_);
  rigPosition_ = transform()->position();
  targetPosition = rigPosition_;
  CameraShake* shake = GetComponent<CameraShake>();
  if (shake == nullptr) shake = gameObject()->AddComponent<CameraShake>();
  shake_ = engine::Ref<CameraShake>(shake);
}

void CameraControl::SetCameraTarget(engine::Transform* p1, engine::Transform* p2) {
  p1_ = p1;
  p2_ = p2;
}

void CameraControl::ShakeNormal() {
  if (CameraShake* shake = shake_.Get()) shake->Shake();
}

void CameraControl::ShakeShort() {
  if (CameraShake* shake = shake_.Get()) shake->ShakeShort();
}

void CameraControl::ShowTarget(engine::Transform* newTarget, float /*rotation*/) {
  closeUp_ = newTarget;
}

void CameraControl::ShowAll() {
  closeUp_ = nullptr;
}

engine::Vector2 CameraControl::HalfView() const {
  const float h = map_ != nullptr ? map_->zoomOutOrthographicSize : 0.0f;
  return {h, h * 16.0f / 9.0f};
}

engine::Camera* CameraControl::camera() const {
  return GetComponent<engine::Camera>();
}

void CameraControl::LateUpdate() {
  // A close-up frames its one fighter as if both stood there.
  const engine::Transform* focus = closeUp_.Get();
  const engine::Transform* p1 = focus != nullptr ? focus : p1_.Get();
  const engine::Transform* p2 = focus != nullptr ? focus : p2_.Get();
  if (map_ != nullptr && p1 != nullptr && p2 != nullptr) {
    const engine::Vector3 P = p1->position();
    const engine::Vector3 N = p2->position();
    const bool zoomOut = minCamHeight < std::abs(P.y - N.y) + TOP_PADDING + BOTTOM_PADDING ||
                         minCamWidth < std::abs(P.x - N.x) + 2 * SIZE_PADDING;
    ZoomTowards(zoomOut, engine::Time::deltaTime());
    const engine::Vector2 half = HalfView();
    const float h = half.x, w = half.y;
    // Both fighters in the middle; the player kept in view when they are far apart.
    float cx = (P.x + N.x) / 2;
    if (std::abs(P.x - cx) > w - SIZE_PADDING) cx = P.x > N.x ? P.x - w + SideSlack() : P.x + w - SideSlack();
    float cy = (P.y + N.y) / 2;
    if (P.y > N.y && std::abs(P.y - cy) > h - TOP_PADDING) cy = P.y - h + (TOP_PADDING - 1);
    if (P.y <= N.y && std::abs(P.y - cy) > h - BOTTOM_PADDING) cy = P.y + h - (BOTTOM_PADDING - 1);
    // Inside the stage's camera box; the top and right limits win when the box is too small.
    if (cy - h < map_->cameraLimitBottom) cy += map_->cameraLimitBottom - (cy - h);
    if (cy + h > map_->cameraLimitTop) cy -= (cy + h) - map_->cameraLimitTop;
    if (cx - w < map_->cameraLimitLeft) cx += map_->cameraLimitLeft - (cx - w);
    if (cx + w > map_->cameraLimitRight) cx -= (cx + w) - map_->cameraLimitRight;
    targetPosition = {cx, cy, map_->cameraStartPoint.z};
    const engine::Vector3 step = targetPosition - rigPosition_;
    const float distance = glm::length(step);
    rigPosition_ =
        distance <= lerpDistanceSpd ? targetPosition : rigPosition_ + step / distance * lerpDistanceSpd;
  }
  const CameraShake* shake = shake_.Get();
  transform()->SetPosition(rigPosition_ + (shake != nullptr ? shake->offset : engine::Vector3{0, 0, 0}));
  transform()->SetLocalEulerZ(shake != nullptr ? shake->roll : 0.0f);
}

void OrthographicCameraControl::ApplyStartView(const MapInfo& map) {
  transform()->SetPosition(map.cameraStartPoint);
  minCamHeight = 2 * map.zoomInOrthographicSize;
  minCamWidth = screenRaito * minCamHeight;
  if (auto* cam = camera()) {
    cam->orthographic = true;
    cam->orthographicSize = map.zoomOutOrthographicSize;
    screenRaito = cam->aspect();
    minCamWidth = screenRaito * minCamHeight;
  }
}

void OrthographicCameraControl::ZoomTowards(bool zoomOut, float dt) {
  engine::Camera* cam = camera();
  if (cam == nullptr) return;
  const float target = zoomOut ? map_->zoomOutOrthographicSize : map_->zoomInOrthographicSize;
  cam->orthographicSize += (target - cam->orthographicSize) * std::clamp(dt * lerpSizeSpd, 0.0f, 1.0f);
}

engine::Vector2 OrthographicCameraControl::HalfView() const {
  const engine::Camera* cam = camera();
  const float h = cam != nullptr ? cam->orthographicSize : map_->zoomOutOrthographicSize;
  return {h, h * screenRaito};
}

void PerspectiveCameraControl::ApplyStartView(const MapInfo& map) {
  transform()->SetPosition(map.cameraStartPoint);
  if (auto* cam = camera()) {
    cam->orthographic = false;
    cam->fieldOfView = map.zoomOutFov;
    camAspect = cam->aspect();
  }
  minCamHeight = 2 * std::abs(map.cameraDepth) * std::tan(glm::radians(map.zoomInFov) / 2);
  minCamWidth = minCamHeight * camAspect;
}

void PerspectiveCameraControl::ZoomTowards(bool zoomOut, float dt) {
  engine::Camera* cam = camera();
  if (cam == nullptr) return;
  const float target = zoomOut ? map_->zoomOutFov : map_->zoomInFov;
  cam->fieldOfView += (target - cam->fieldOfView) * std::clamp(dt * lerpFOVSpd, 0.0f, 1.0f);
}

engine::Vector2 PerspectiveCameraControl::HalfView() const {
  const engine::Camera* cam = camera();
  const float fov = cam != nullptr ? cam->fieldOfView : map_->zoomOutFov;
  const float h = std::abs(map_->cameraDepth) * std::tan(glm::radians(fov) / 2);
  return {h, (2 * h * camAspect - 20) / 2};
}
