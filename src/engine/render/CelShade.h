#pragma once
// Helpers for the one step of cel shading a recipe shape may ask for: the baker clips to the
// shape's outline, then fills CelShadePolygon with CelShadeFill on top of the normal fill.

#include <array>

#include "engine/render/Palette.h"
#include "engine/render/SpriteRecipe.h"

namespace engine {

// rgb multiplied by (1 - amount), alpha kept. amount is clamped to 0..1.
Color Darken(Color color, float amount);

// The paint of the shaded side: the shade's own colour when it has one, else the shape's fill with
// every colour darkened. Palette references are resolved with `palette` (throws RecipeError for a
// missing slot). The shape must have a shade.
ShapeFill CelShadeFill(const RecipeShape& shape, const Palette& palette);

// Quad (in the shape's own space, before its transform) covering the shaded side of the shape's
// outline box: the last `coverage` of the box along the shade direction, with a pixel to spare on
// the outer edges. Corners in order around the quad. The shape must have a shade.
std::array<Vector2, 4> CelShadePolygon(const RecipeShape& shape);

}  // namespace engine
