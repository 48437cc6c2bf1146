#pragma once
// The battle camera on an orthographic stage: the zoom is the camera's orthographic size (half
// the view's height).

#include "battle/CameraControl.h"

class OrthographicCameraControl : public CameraControl {
 public:
  float targetOrthographicSize = 0;
  float oneOrthographicSize = 60;  // framing one fighter
  float lerpSizeSpd = 7;
  float screenRaito = 16.0f / 9.0f;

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
  float zoomSpeed() const override { return lerpSizeSpd; }
  FramingPads Pads() const override;

 private:
  void FrameAlone(engine::Transform* fighter, float size);
};
