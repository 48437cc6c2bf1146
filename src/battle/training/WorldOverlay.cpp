/*
 * Maps a world point through the main camera into canvas coordinates, and instantiates UI prefabs
 * under a given parent.
 */
#include "battle/training/WorldOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"

namespace world_overlay {

std::optional<engine::Vector2> ToCanvas(const engine::Canvas* canvas, const engine::Vector3& world) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr || canvas == nullptr) return std::nullopt;
  const engine::Vector2 view = camera->viewportSize();
  // An empty viewport leaves no screen area to map into, so the caller gets no point, just as
  // without a camera.
  if (view.x <= 0 || view.y <= 0) return std::nullopt;
  const engine::Vector3 screen = camera->WorldToScreenPoint(world);
  // The output size is in whole pixels, rounded to the nearest: a width of 1279.6 becomes 1280,
  // where a bare cast would give 1279.
  const engine::IntSize output{static_cast<int>(std::lround(view.x)), static_cast<int>(std::lround(view.y))};
  return canvas->ScreenToCanvas({screen.x, screen.y}, output);
}

engine::GameObject* Make(std::string_view path, engine::Transform* parent) {
  const auto* prefab = engine::Resources::Load<engine::Prefab>(std::string(path));
  if (prefab == nullptr) {
    engine::Log::Error("battle tools: no prefab {}", path);
    return nullptr;
  }
  return engine::Instantiate(prefab, parent);
}

}  // namespace world_overlay
