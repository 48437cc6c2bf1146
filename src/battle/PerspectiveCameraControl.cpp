/*
 * Frames the fighters by changing the camera's field of view at a fixed distance from their plane.
 * The Show methods record whom to frame and the speeds, and UpdateOffset derives the target angle
 * from that. Sizes on the fighters' plane come from the stage's cameraDepth and the tangent of
 * half the angle, so angles cannot be scaled like plain lengths.
 */
#include "battle/PerspectiveCameraControl.h"

#include <cmath>

#include "battle/MapInfo.h"
#include "engine/render/Camera.h"

void PerspectiveCameraControl::SetCameraTarget(engine::Transform* p1_, engine::Transform* p2_) {
  if (!FindRig({0.4f, 0.3f, 1})) return;
  const MapInfo& map = *mapInfo;
  targetFOV = map.zoomInFov;
  if (engine::Camera* cam = mainCamera.Get()) {
    cam->orthographic = false;
    cam->fieldOfView = targetFOV;
    camAspect = cam->aspect();
  }
  // A depth of 500 and a 45 degree angle give a height of about 414 and, at 16:9, a width of about
  // 736.
  minCamHeight = 2 * map.cameraDepth * std::tan(glm::radians(targetFOV) / 2);
  minCamWidth = minCamHeight * camAspect;
  StoreTargets(p1_, p2_);
  CameraControl::SetCameraTarget(p1_, p2_);
}

void PerspectiveCameraControl::UpdateOffset() {
  if (mapInfo == nullptr) return;
  const engine::Transform* alone = cacheTarget.Get();
  // A missing single target is treated like showing both.
  if (showAllTarget || alone == nullptr) {
    targetFOV = FrameBoth(mapInfo->zoomInFov, mapInfo->zoomOutFov);
  } else {
    targetFOV = oneFOV;
    FrameOne(*alone, oneFOV);
  }
}

void PerspectiveCameraControl::ShowAll() {
  ShowBackdrop(false);
  lerpFOVSpd = 7;
  lerpDistanceSpd = 80;
  showAllTarget = true;
  cacheTarget = nullptr;
}

void PerspectiveCameraControl::ShowTarget(engine::Transform* newTarget, float _rotation) {
  ShowBackdrop(true, _rotation);
  lerpFOVSpd = 50;
  lerpDistanceSpd = 50;
  FrameAlone(newTarget, 50);
}

void PerspectiveCameraControl::ShowEndGameP1() {
  lerpFOVSpd = 50;
  lerpDistanceSpd = 80;
  FrameAlone(playerP1.Get(), 60);
}

void PerspectiveCameraControl::ShowEndGameP2() {
  lerpFOVSpd = 50;
  lerpDistanceSpd = 80;
  FrameAlone(npcP2.Get(), 60);
}

void PerspectiveCameraControl::FrameAlone(engine::Transform* fighter, float fov) {
  // The view's height on the fighters' plane grows with the build, not the angle.
  const float build = BuildOf(fighter);
  // Scales the tangent, not the angle: 50 degrees with a build of 1.5 becomes about 70, where
  // plain multiplying would give 75.
  if (build != 1) fov = glm::degrees(2 * std::atan(std::tan(glm::radians(fov) / 2) * build));
  oneFOV = fov;
  targetFOV = fov;
  cacheTarget = fighter;
  showAllTarget = false;
}

HalfView PerspectiveCameraControl::CurrentHalfView() const {
  const float depth = mapInfo != nullptr ? mapInfo->cameraDepth : 0.0f;
  // At depth 500 and 45 degrees the half height is about 207, and the half width at 16:9 about 358
  // after the margin.
  const float h = depth * std::tan(glm::radians(zoom()) / 2);
  // The width keeps 10 units clear on each side.
  return {h, (2 * h * camAspect - 20) / 2};
}

float PerspectiveCameraControl::zoom() const {
  const engine::Camera* cam = mainCamera.Get();
  return cam != nullptr ? cam->fieldOfView : 0.0f;
}

void PerspectiveCameraControl::SetZoom(float value) {
  if (engine::Camera* cam = mainCamera.Get()) cam->fieldOfView = value;
}

FramingPads PerspectiveCameraControl::Pads() const {
  return {SIZE_PADDING, TOP_PADDING, BOTTOM_PADDING, SIZE_PADDING - 5, true};
}
