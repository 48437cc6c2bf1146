#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderPipeline& RenderPipeline::I() {
  static RenderPipeline pipeline;  // renderers leave it when they are disabled or destroyed
  return pipeline;
}

void RenderPipeline::Add(Renderer* renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end())
    renderers_.push_back(renderer);
}

void RenderPipeline::Remove(Renderer* renderer) {
  std::erase(renderers_, renderer);
}

std::size_t RenderPipeline::rendererCount() const {
  return renderers_.size();
}

void RenderPipeline::Render(RenderDevice& device, IntSize viewport, Color clearWhenNoCamera) {
  std::vector<Camera*> cameras = FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](Camera* c) { return !c->isActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  device.BeginFrame(cameras.empty() ? clearWhenNoCamera : cameras.front()->backgroundColor);
  sorted_ = renderers_;
  std::sort(sorted_.begin(), sorted_.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayerIndex() != b->sortingLayerIndex())
      return a->sortingLayerIndex() < b->sortingLayerIndex();
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationOrder() < b->registrationOrder();
  });
  const Vector2 size{static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
  for (Camera* camera : cameras) {
    camera->SetViewportSize(size);
    RenderContext ctx{device, *camera};
    for (Renderer* r : sorted_) {
      const int layer = r->gameObject()->layer();
      if (layer >= 0 && layer < 32 && (camera->cullingMask & (1u << layer)) == 0) continue;
      r->Draw(ctx);
    }
  }
  if (overlay_) overlay_(device, viewport);
  device.EndFrame();
}

}  // namespace engine
