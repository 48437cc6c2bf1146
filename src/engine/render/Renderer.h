#pragma once
// Base of everything the world cameras draw (sprites, particles, beams). Renderers register while
// live; the pipeline sorts them by sorting layer, then order, then registration order.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class RenderDevice;

struct RenderContext {
  RenderDevice& device;
  const Camera& camera;
  // World → output pixels through the camera.
  Vector2 ToScreen(const Vector3& world) const;
};

class Renderer : public Behaviour {
 public:
  Renderer();
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int sortingLayerIndex() const { return sortingLayerIndex_; }
  int sortingOrder = 0;
  // Set when the renderer first registered; ties in sorting fall back to it.
  std::uint64_t registrationOrder() const { return registration_; }

  virtual void Draw(RenderContext& context) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingLayerIndex_;
  std::uint64_t registration_ = 0;
  // Where the pipeline keeps it (-1: not there), so pooled pieces that come and go every frame
  // join and leave without a search through every renderer.
  friend class RenderPipeline;
  std::int32_t pipelineSlot_ = -1;
};

}  // namespace engine
