#pragma once
// The battle camera's controller. This base places the camera at the stage's start point and
// keeps the two fighters it frames, and shakes it on hits; the framing, zoom and close-ups belong
// to the orthographic and perspective controllers as the camera work grows.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraShake;
class MapInfo;

class CameraControl : public engine::Behaviour {
 public:
  // The stage whose camera values apply.
  void SetMap(const MapInfo* map);
  void SetCameraTarget(engine::Transform* p1, engine::Transform* p2);
  engine::Transform* target1() const { return p1_.Get(); }
  engine::Transform* target2() const { return p2_.Get(); }
  // A strong (0.3 s) or light (0.15 s, half strength) shake of the camera.
  virtual void ShakeNormal();
  virtual void ShakeShort();

 protected:
  virtual void ApplyStartView(const MapInfo& map) = 0;
  const MapInfo* map_ = nullptr;
  // The shake on the camera object, added with the stage.
  engine::Ref<CameraShake> shake_;

 private:
  engine::Ref<engine::Transform> p1_;
  engine::Ref<engine::Transform> p2_;
};

class OrthographicCameraControl : public CameraControl {
 protected:
  void ApplyStartView(const MapInfo& map) override;
};

class PerspectiveCameraControl : public CameraControl {
 protected:
  void ApplyStartView(const MapInfo& map) override;
};
