#pragma once
// Draws one frame: every enabled camera in depth order draws the live renderers on its culling
// mask, sorted by sorting layer, order and registration; then the screen overlays (UI canvases).

#include <functional>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Renderer;
class RenderDevice;

class RenderPipeline {
 public:
  // The pipeline of the running engine (renderers register here).
  static RenderPipeline& I();

  // Live cameras register themselves, in the order they were enabled.
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  void Add(Renderer* renderer);
  void Remove(Renderer* renderer);
  std::size_t rendererCount() const;

  // Overlays drawn after the world, in the order added (the UI system adds itself).
  using Overlay = std::function<void(RenderDevice&, IntSize viewport)>;
  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

  // Draws into `device`, whose current viewport is `viewport` pixels. Begins and ends the frame.
  void Render(RenderDevice& device, IntSize viewport, Color clearWhenNoCamera = Color::Black());
  std::uint64_t NextRegistration() { return ++registrations_; }

 private:
  // Index of `renderer` in renderers_, or its size when it is not there.
  std::size_t SlotOf(const Renderer* renderer) const;

  std::vector<Renderer*> renderers_;
  std::vector<Renderer*> sorted_;  // reused every frame
  std::vector<Camera*> cameras_;
  std::vector<Camera*> sortedCameras_;  // reused every frame
  Overlay overlay_;
  std::uint64_t registrations_ = 0;
};

}  // namespace engine
