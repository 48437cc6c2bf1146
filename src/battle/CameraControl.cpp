/*
 * Moves the camera rig and its zoom so the fighters stay in frame. FindRig collects the scene
 * references and StoreTargets the two fighters, while SetCameraTarget opens the gate that lets
 * LateUpdate call UpdateOffset. FrameBoth and FrameOne share one path: take aim points, approach
 * the zoom, then step the rig toward a centre kept in the stage's box. The zoom comes before the
 * move because the box check measures the view as it is at that moment.
 */
#include "battle/CameraControl.h"

#include <algorithm>

#include "battle/CameraShake.h"
#include "battle/MapInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "fighters/kit/FighterLook.h"

void CameraControl::SetCameraTarget(engine::Transform* /*p1_*/, engine::Transform* /*p2_*/) {
  isInitDone = true;
}

void CameraControl::LateUpdate() {
  if (isInitDone) UpdateOffset();
}

// A missing camera is logged but does not make the result false; only a missing MapInfo does. The
// framing methods therefore test mainCamera themselves.
bool CameraControl::FindRig(engine::Vector3 backdropScale) {
  _trans = transform();
  mainCamera = GetComponentInChildren<engine::Camera>(true);
  shake = GetComponentInChildren<CameraShake>(true);
  engine::GameObject* stage = engine::GameObject::FindWithTag("MAP");
  mapInfo = stage != nullptr ? stage->GetComponent<MapInfo>() : nullptr;
  if (transform()->childCount() > 0) {
    // Taken by position, so reordering the rig's children would scale and toggle a different
    // object.
    skillActiveFx = transform()->GetChild(0);
    skillActiveFx->SetLocalScale(backdropScale);
  }
  if (mainCamera == nullptr) engine::Log::Error("battle camera: no camera below {}", gameObject()->name());
  if (mapInfo == nullptr) {
    engine::Log::Error("battle camera: no stage tagged MAP");
    return false;
  }
  transform()->SetPosition(mapInfo->cameraStartPoint);
  targetPosition = mapInfo->cameraStartPoint;
  return true;
}

void CameraControl::StoreTargets(engine::Transform* p1_, engine::Transform* p2_) {
  playerP1 = p1_;
  npcP2 = p2_;
  showAllTarget = true;
}

float CameraControl::BuildOf(const engine::Transform* fighter) {
  const FighterLook* look = fighter != nullptr ? fighter->gameObject()->GetComponent<FighterLook>() : nullptr;
  return look != nullptr ? look->build() : 1.0f;
}

// With a height of 45 and a build of 1.2, the aim point lies 54 units above the fighter's feet.
engine::Vector2 CameraControl::Aim(const engine::Transform& fighter, float height) {
  const engine::Vector3 p = fighter.position();
  return {p.x, p.y + height * BuildOf(&fighter)};
}

// Covers a share of the remaining gap each frame, so it slows near the target. With a zoomSpeed of
// 5 and a 0.02 s frame, t is 0.1 and a zoom of 60 heading for 40 becomes 58. The clamp keeps a
// long frame from overshooting.
void CameraControl::ApproachZoom(float target) {
  const float t = std::clamp(engine::Time::deltaTime() * zoomSpeed(), 0.0f, 1.0f);
  SetZoom(zoom() + (target - zoom()) * t);
}

void CameraControl::MoveRig(engine::Vector2 centre) {
  const engine::Vector2 inBox = KeepInBox(centre, CurrentHalfView(), CameraBoxOf(*mapInfo));
  // The depth comes from the stage's start point, so the target's z does not depend on the
  // fighters.
  targetPosition = {inBox.x, inBox.y, mapInfo->cameraStartPoint.z};
  // A fixed step per frame, whatever the frame time.
  transform()->SetPosition(MoveTowards(transform()->position(), targetPosition, lerpDistanceSpd));
}

float CameraControl::FrameBoth(float zoomInTarget, float zoomOutTarget) {
  const engine::Transform* p1 = playerP1.Get();
  const engine::Transform* p2 = npcP2.Get();
  // If a fighter, the stage or the camera is gone, the rig stays put and the current zoom is
  // returned as the chosen one.
  if (p1 == nullptr || p2 == nullptr || mapInfo == nullptr || mainCamera == nullptr) return zoom();
  const engine::Vector2 P = Aim(*p1, targetHeight);
  const engine::Vector2 N = Aim(*p2, targetHeight);
  const FramingPads pads = Pads();
  // Decided afresh each call from the distance between the aim points, not from the current zoom.
  const float target = NeedsZoomOut(P, N, minCamHeight, minCamWidth, pads) ? zoomOutTarget : zoomInTarget;
  ApproachZoom(target);
  MoveRig(CentreOnBoth(P, N, CurrentHalfView(), pads));
  return target;
}

void CameraControl::FrameOne(const engine::Transform& target, float zoomTarget) {
  if (mapInfo == nullptr || mainCamera == nullptr) return;
  ApproachZoom(zoomTarget);
  MoveRig(Aim(target, closeUpHeight));
}

void CameraControl::Shake(bool strong) {
  CameraShake* s = shake.Get();
  if (s == nullptr) return;
  if (strong) {
    s->Shake();
  } else {
    s->ShakeShort();
  }
}

void CameraControl::ShowBackdrop(bool show, float rotation) {
  engine::Transform* fx = skillActiveFx.Get();
  if (fx == nullptr) return;
  // Turned before it is activated, so it does not appear at its previous angle; hiding leaves the
  // rotation alone.
  if (show) fx->SetLocalEulerZ(rotation);
  fx->gameObject()->SetActive(show);
}
