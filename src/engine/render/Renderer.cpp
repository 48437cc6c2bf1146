/*
 * Ties a renderer's enabled state to its place in the pipeline and caches its sorting layer as an
 * index.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SortingLayers.h"

namespace engine {

Vector2 RenderContext::ToScreen(const Vector3& world) const {
  Vector3 s = camera.WorldToScreenPoint(world);
  return {s.x, s.y};
}

Renderer::Renderer() : sortingLayerIndex_(SortingLayers::IndexOf("Default")) {}

void Renderer::SetSortingLayerName(std::string name) {
  sortingLayerIndex_ = SortingLayers::IndexOf(name);
  sortingLayerName_ = std::move(name);
}

void Renderer::OnEnable() {
  // Numbers start at 1, so 0 means not numbered yet. Re-enabling keeps the old number and so the
  // old tie order.
  if (registration_ == 0) registration_ = RenderPipeline::I().NextRegistration();
  RenderPipeline::I().Add(this);
}

void Renderer::OnDisable() {
  RenderPipeline::I().Remove(this);
}

}  // namespace engine
