#pragma once
// Placing screen widgets over things in the world: a world point seen by the main camera, in the
// canvas space of `canvas` (y up), and the prefab instances such widgets are made from.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace world_overlay {

// Null without a main camera or canvas.
std::optional<engine::Vector2> ToCanvas(const engine::Canvas* canvas, const engine::Vector3& world);
// An instance of the UI prefab at `path` under `parent`, or null (logged) when it cannot be made.
engine::GameObject* Make(std::string_view path, engine::Transform* parent);

}  // namespace world_overlay
