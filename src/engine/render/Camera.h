#pragma once
// A camera looks along +z from its transform. Orthographic: `orthographicSize` is half the visible
// height in world units. Perspective: `fieldOfView` is the vertical angle in degrees and objects
// farther along +z look smaller. Screen points are output pixels, (0,0) top-left, y down.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera : public Behaviour {
 public:
  Camera() { SkipFrameCallbacks(); }

  bool orthographic = true;
  float orthographicSize = 220.0f;
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Cameras draw in ascending depth; the lowest clears the frame with its background.
  float depth = 0.0f;
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1.0f};
  // Layers this camera draws (bit per layer).
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  // Width / height of the output it draws into; set by the render pipeline each frame.
  float aspect() const { return aspect_; }
  void SetViewportSize(Vector2 pixels);
  Vector2 viewportSize() const { return viewport_; }

  // World → screen pixels; z of the result is the distance along the view direction.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // Screen pixels (+ distance along the view for perspective) → world.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // World units per screen pixel at `distance` from the camera (orthographic: everywhere).
  float WorldUnitsPerPixel(float distance = 10.0f) const;
  // Half extents of the visible area in world units at `distance`.
  Vector2 HalfExtents(float distance = 10.0f) const;

  // The camera with the lowest depth among enabled cameras tagged "MainCamera", else any camera.
  static Camera* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspect_ = 16.0f / 9.0f;
  Vector2 viewport_{1280, 720};
};

}  // namespace engine
