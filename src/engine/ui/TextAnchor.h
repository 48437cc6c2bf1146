#pragma once
// Nine-way alignment inside a rectangle, for text and for the children of layout groups.

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Horizontal fraction (0 left, 0.5 centre, 1 right) and vertical fraction from the bottom
// (0 lower, 0.5 middle, 1 upper).
Vector2 AnchorFractions(TextAnchor anchor);
// "UpperLeft" … "LowerRight" (exact case); unknown names give nullopt.
std::optional<TextAnchor> ParseTextAnchor(std::string_view name);
std::string_view TextAnchorName(TextAnchor anchor);

}  // namespace engine
