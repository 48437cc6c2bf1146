#pragma once
// The battle camera's controller: starts at the stage's start point, then each frame frames both
// fighters (zooming out when they are far apart, keeping the player in view, staying inside the
// stage's camera box) and adds the shake. A close-up (ShowTarget) frames one fighter alone at
// the closest zoom until ShowAll.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraShake;
class MapInfo;
namespace engine {
class Camera;
}

class CameraControl : public engine::Behaviour {
 public:
  static constexpr float SIZE_PADDING = 50;
  static constexpr float TOP_PADDING = 50;
  static constexpr float BOTTOM_PADDING = 50;

  // The stage whose camera values apply.
  void SetMap(const MapInfo* map);
  void SetCameraTarget(engine::Transform* p1, engine::Transform* p2);
  engine::Transform* target1() const { return p1_.Get(); }
  engine::Transform* target2() const { return p2_.Get(); }
  // A strong (0.3 s) or light (0.15 s, half strength) shake of the camera.
  virtual void ShakeNormal();
  virtual void ShakeShort();
  // Frames `newTarget` alone, zoomed in (`rotation`, the body's tilt, is kept for the camera's
  // own close-up work) / both fighters again.
  virtual void ShowTarget(engine::Transform* newTarget, float rotation);
  virtual void ShowAll();
  // The end of the fight: frames the player's / the bot's fighter alone.
  virtual void ShowEndGameP1() {}
  virtual void ShowEndGameP2() {}
  engine::Transform* closeUpTarget() const { return closeUp_.Get(); }

  float lerpDistanceSpd = 10;  // world units the camera moves at most per frame
  float minCamHeight = 0;
  float minCamWidth = 0;
  engine::Vector3 targetPosition{0, 0, 0};

  void LateUpdate() override;

 protected:
  virtual void ApplyStartView(const MapInfo& map) = 0;
  // Zoom target for both fighters far apart (`zoomOut`) or close; moves the size towards it.
  virtual void ZoomTowards(bool /*zoomOut*/, float /*dt*/) {}
  // Half height and half width of the current view, world units.
  virtual engine::Vector2 HalfView() const;
  // Extra room kept between the player and the view's side.
  virtual float SideSlack() const { return SIZE_PADDING - 1; }
  engine::Camera* camera() const;

  const MapInfo* map_ = nullptr;
  // The shake on the camera object, added with the stage.
  engine::Ref<CameraShake> shake_;
  engine::Vector3 rigPosition_{0, 0, 0};

 private:
  engine::Ref<engine::Transform> p1_;
  engine::Ref<engine::Transform> p2_;
  engine::Ref<engine::Transform> closeUp_;
};

class OrthographicCameraControl : public CameraControl {
 public:
  float lerpSizeSpd = 7;
  float screenRaito = 16.0f / 9.0f;

 protected:
  void ApplyStartView(const MapInfo& map) override;
  void ZoomTowards(bool zoomOut, float dt) override;
  engine::Vector2 HalfView() const override;
};

class PerspectiveCameraControl : public CameraControl {
 public:
  PerspectiveCameraControl() { lerpDistanceSpd = 50; }
  float lerpFOVSpd = 7;
  float camAspect = 16.0f / 9.0f;

 protected:
  void ApplyStartView(const MapInfo& map) override;
  void ZoomTowards(bool zoomOut, float dt) override;
  engine::Vector2 HalfView() const override;
  float SideSlack() const override { return SIZE_PADDING - 5; }
};
