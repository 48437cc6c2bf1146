/*
 * Frames the fighters by changing the camera's orthographic size. SetCameraTarget sets up the
 * camera and the smallest view; the Show methods then choose whom to frame and how fast to get
 * there. UpdateOffset turns that choice into a target size, and the small overrides at the end
 * give the base class its access to the zoom.
 */
#include "battle/OrthographicCameraControl.h"

#include "battle/MapInfo.h"
#include "engine/render/Camera.h"

void OrthographicCameraControl::SetCameraTarget(engine::Transform* p1_, engine::Transform* p2_) {
  // The next line dereferences mapInfo unchecked, so it relies on this early return.
  if (!FindRig({0.7f, 0.6f, 1})) return;
  const MapInfo& map = *mapInfo;
  targetOrthographicSize = map.zoomInOrthographicSize;
  if (engine::Camera* cam = mainCamera.Get()) {
    cam->orthographic = true;
    cam->orthographicSize = targetOrthographicSize;
    screenRaito = cam->aspect();
  }
  // The size is half the height: 220 gives a view 440 high and, at 16:9, about 782 wide.
  minCamHeight = 2 * map.zoomInOrthographicSize;
  minCamWidth = screenRaito * minCamHeight;
  StoreTargets(p1_, p2_);
  CameraControl::SetCameraTarget(p1_, p2_);
}

void OrthographicCameraControl::UpdateOffset() {
  if (mapInfo == nullptr) return;
  const engine::Transform* alone = cacheTarget.Get();
  // With no single fighter held, the view falls back to both.
  if (showAllTarget || alone == nullptr) {
    targetOrthographicSize = FrameBoth(mapInfo->zoomInOrthographicSize, mapInfo->zoomOutOrthographicSize);
  } else {
    targetOrthographicSize = oneOrthographicSize;
    FrameOne(*alone, oneOrthographicSize);
  }
}

void OrthographicCameraControl::ShowAll() {
  ShowBackdrop(false);
  lerpSizeSpd = 7;
  lerpDistanceSpd = 10;
  showAllTarget = true;
  cacheTarget = nullptr;
}

void OrthographicCameraControl::ShowTarget(engine::Transform* newTarget, float _rotation) {
  ShowBackdrop(true, _rotation);
  lerpSizeSpd = 50;
  lerpDistanceSpd = 80;
  FrameAlone(newTarget, 60);
}

void OrthographicCameraControl::ShowEndGameP1() {
  // The backdrop stays as it is here, unlike in ShowTarget.
  lerpSizeSpd = 50;
  lerpDistanceSpd = 80;
  FrameAlone(playerP1.Get(), 70);
}

void OrthographicCameraControl::ShowEndGameP2() {
  lerpSizeSpd = 50;
  lerpDistanceSpd = 80;
  FrameAlone(npcP2.Get(), 70);
}

void OrthographicCameraControl::FrameAlone(engine::Transform* fighter, float size) {
  // A build of 1.5 turns a size of 60 into 90, so a bigger fighter fills the same share of the
  // view.
  size *= BuildOf(fighter);
  oneOrthographicSize = size;
  targetOrthographicSize = size;
  cacheTarget = fighter;
  showAllTarget = false;
}

HalfView OrthographicCameraControl::CurrentHalfView() const {
  const float h = zoom();
  return {h, h * screenRaito};
}

float OrthographicCameraControl::zoom() const {
  const engine::Camera* cam = mainCamera.Get();
  return cam != nullptr ? cam->orthographicSize : 0.0f;
}

void OrthographicCameraControl::SetZoom(float value) {
  if (engine::Camera* cam = mainCamera.Get()) cam->orthographicSize = value;
}

FramingPads OrthographicCameraControl::Pads() const {
  return {SIZE_PADDING, TOP_PADDING, BOTTOM_PADDING, SIZE_PADDING - 1, false};
}
