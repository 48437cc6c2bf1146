#pragma once
// The battle camera on a perspective stage: the zoom is the camera's vertical field of view,
// measured at the fighters' plane, the stage's cameraDepth ahead of the camera. Layers farther
// back look smaller and slide by slower as the camera moves.

#include "battle/CameraControl.h"

class PerspectiveCameraControl : public CameraControl {
 public:
  PerspectiveCameraControl() { lerpDistanceSpd = 50; }

  float targetFOV = 0;
  float oneFOV = 50;  // framing one fighter, degrees
  float lerpFOVSpd = 7;
  float camAspect = 16.0f / 9.0f;

  void SetCameraTarget(engine::Transform* p1_, engine::Transform* p2_) override;
  void UpdateOffset() override;
  void ShowAll() override;
  void ShowTarget(engine::Transform* newTarget, float _rotation) override;
  void ShowEndGameP1() override;
  void ShowEndGameP2() override;

  HalfView CurrentHalfView() const override;

 protected:
  float zoom() const override;
  void SetZoom(float value) override;
  float zoomSpeed() const override { return lerpFOVSpd; }
  FramingPads Pads() const override;

 private:
  void FrameAlone(engine::Transform* fighter, float fov);
};
