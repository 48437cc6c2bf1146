/*
 * Keeps the lists of enabled cameras and renderers and draws a frame from them. The lists hold
 * plain pointers, so whatever registers must leave before it is destroyed. Render works on sorted
 * copies, begins the frame, lets each camera in turn draw the renderers its mask admits, then runs
 * the overlay and ends the frame.
 */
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

void RenderPipeline::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderPipeline::RemoveCamera(Camera* camera) {
  std::erase(cameras_, camera);
}

// A renderer's slot is trusted only where it still points back at it (another pipeline's slot
// or a stale one falls back to a search). The list's order does not matter: drawing sorts it by a
// key no two renderers share.
std::size_t RenderPipeline::SlotOf(const Renderer* renderer) const {
  const auto slot = static_cast<std::size_t>(renderer->pipelineSlot_);
  if (renderer->pipelineSlot_ >= 0 && slot < renderers_.size() && renderers_[slot] == renderer) return slot;
  const auto it = std::find(renderers_.begin(), renderers_.end(), renderer);
  return static_cast<std::size_t>(it - renderers_.begin());
}

void RenderPipeline::Add(Renderer* renderer) {
  // A slot inside the list means the renderer is already registered, so adding it twice changes
  // nothing.
  if (SlotOf(renderer) < renderers_.size()) return;
  renderer->pipelineSlot_ = static_cast<std::int32_t>(renderers_.size());
  renderers_.push_back(renderer);
}

void RenderPipeline::Remove(Renderer* renderer) {
  const std::size_t slot = SlotOf(renderer);
  if (slot >= renderers_.size()) return;
  Renderer* last = renderers_.back();
  // Fills the gap with the last entry instead of shifting the rest, so the cost does not grow with
  // the list.
  renderers_[slot] = last;
  last->pipelineSlot_ = static_cast<std::int32_t>(slot);
  renderers_.pop_back();
  // Must come after the slot of the last entry is written: when the renderer is itself the last
  // one, both lines set the same field and -1 has to win.
  renderer->pipelineSlot_ = -1;
}

std::size_t RenderPipeline::rendererCount() const {
  return renderers_.size();
}

void RenderPipeline::Render(RenderDevice& device, IntSize viewport, Color clearWhenNoCamera) {
  sortedCameras_ = cameras_;
  // Stable, so cameras of equal depth draw in the order they were enabled.
  std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  const std::vector<Camera*>& cameras = sortedCameras_;

  // Only the lowest camera's background clears the output; later cameras draw over what is already
  // there.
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
    // Set before drawing, since renderers see the camera as const and convert world points through
    // it.
    camera->SetViewportSize(size);
    RenderContext ctx{device, *camera};
    for (Renderer* r : sorted_) {
      const int layer = r->gameObject()->layer();
      // The mask has 32 bits, so a layer outside 0..31 cannot be masked out and is drawn by every
      // camera.
      if (layer >= 0 && layer < 32 && (camera->cullingMask & (1u << layer)) == 0) continue;
      r->Draw(ctx);
    }
  }
  if (overlay_) overlay_(device, viewport);
  device.EndFrame();
}

}  // namespace engine
