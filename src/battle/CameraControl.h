#pragma once
// The battle camera's controller, on the rig tagged "INGAME_CAM" (the rig moves; the camera and
// its shake sit below it, the close-up backdrop is its first child). Once it has its two targets
// it frames both fighters each frame (zooming out when they are far apart, keeping the player in
// view, staying inside the stage's camera box) or one fighter alone for a close-up. It runs
// whether the battle is paused or not. The orthographic and the perspective controller differ
// only in how they measure and zoom the view.

#include "battle/CameraFraming.h"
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
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<CameraShake> shake;
  engine::Ref<engine::Transform> _trans;
  engine::Ref<engine::Transform> playerP1;
  engine::Ref<engine::Transform> npcP2;
  engine::Ref<engine::Transform> cacheTarget;
  engine::Ref<MapInfo> mapInfo;
  bool isInitDone = false;

  engine::Vector3 targetPosition{0, 0, 0};
  float lerpDistanceSpd = 10;  // world units the rig moves at most per frame
  float minCamHeight = 0;
  float minCamWidth = 0;
  bool showAllTarget = false;
  float SIZE_PADDING = 50;
  float TOP_PADDING = 50;
  float BOTTOM_PADDING = 50;
  // A fighter's transform stands at its feet; the camera frames the middle of its body, and a
  // fighter alone from a little higher up, so a close-up keeps the face in view.
  float targetHeight = 45;
  float closeUpHeight = 60;
  engine::Ref<engine::Transform> skillActiveFx;

  // Both fighters to frame: the base only marks the camera ready; the controllers set it up first.
  virtual void SetCameraTarget(engine::Transform* p1_, engine::Transform* p2_);
  // One frame of framing.
  virtual void UpdateOffset() {}
  // A strong (0.3 s) or a light (0.15 s, half strength) shake.
  virtual void ShakeNormal() { Shake(true); }
  virtual void ShakeShort() { Shake(false); }
  // Both fighters again / one fighter close up, the backdrop turned to its body's tilt.
  virtual void ShowAll() {}
  virtual void ShowTarget(engine::Transform* /*newTarget*/, float /*_rotation*/) {}
  // The end of the fight: the player's / the bot's fighter alone.
  virtual void ShowEndGameP1() {}
  virtual void ShowEndGameP2() {}

  void LateUpdate() override;

  // The view's half height and half width now.
  virtual HalfView CurrentHalfView() const = 0;

 protected:
  // Finds the camera, the shake, the stage and the backdrop (scaled to `backdropScale`) and puts
  // the rig on the stage's start point. False (logged) without a stage.
  bool FindRig(engine::Vector3 backdropScale);
  void StoreTargets(engine::Transform* p1_, engine::Transform* p2_);

  // What the controllers measure differently: the zoom is an orthographic size or a field of view.
  virtual float zoom() const = 0;
  virtual void SetZoom(float value) = 0;
  virtual float zoomSpeed() const = 0;
  virtual FramingPads Pads() const = 0;

  // Frames both fighters, zooming toward the closer or the wider view; returns the zoom chosen.
  float FrameBoth(float zoomInTarget, float zoomOutTarget);
  // Frames the one target, zooming toward `zoomTarget`.
  void FrameOne(const engine::Transform& target, float zoomTarget);
  void Shake(bool strong);
  void ShowBackdrop(bool show, float rotation = 0);
  // How tall the fighter is drawn against the template (its look's scale; 1 for anything else):
  // the heights aimed at and the close-ups grow with it.
  static float BuildOf(const engine::Transform* fighter);

 private:
  static engine::Vector2 Aim(const engine::Transform& fighter, float height);
  void ApproachZoom(float target);
  void MoveRig(engine::Vector2 centre);
};
