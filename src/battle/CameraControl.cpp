#include "battle/CameraControl.h"

#include "battle/CameraShake.h"
#include "battle/MapInfo.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void CameraControl::SetMap(const MapInfo* map) {
  map_ = map;
  if (map_ != nullptr) ApplyStartView(*map_);
  CameraShake* shake = GetComponent<CameraShake>();
  if (shake == nullptr) shake = gameObject()->AddComponent<CameraShake>();
  shake->Rest();
  shake_ = engine::Ref<CameraShake>(shake);
}

void CameraControl::ShakeNormal() {
  if (CameraShake* shake = shake_.Get()) shake->Shake();
}

void CameraControl::ShakeShort() {
  if (CameraShake* shake = shake_.Get()) shake->ShakeShort();
}

void CameraControl::SetCameraTarget(engine::Transform* p1, engine::Transform* p2) {
  p1_ = p1;
  p2_ = p2;
}

void OrthographicCameraControl::ApplyStartView(const MapInfo& map) {
  transform()->SetPosition(map.cameraStartPoint);
  if (auto* cam = GetComponent<engine::Camera>()) {
    cam->orthographic = true;
    cam->orthographicSize = map.zoomOutOrthographicSize;
  }
}

void PerspectiveCameraControl::ApplyStartView(const MapInfo& map) {
  transform()->SetPosition(map.cameraStartPoint);
  if (auto* cam = GetComponent<engine::Camera>()) {
    cam->orthographic = false;
    cam->fieldOfView = map.zoomOutFov;
  }
}
