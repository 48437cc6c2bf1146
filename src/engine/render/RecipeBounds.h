#pragma once
// Bounding boxes of recipe art, so bakers and content checks can verify a picture fits its canvas.

#include <optional>

#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRecipe.h"

namespace engine {

// Box of the shape's outline in its own space (before its transform), stroke not included.
Rect LocalGeometryBounds(const RecipeShape& shape);

// Box of everything the shape paints, in canvas pixels: transform applied, stroke included
// (half its width around the outline, plus miter tips and square caps). nullopt when the shape
// paints nothing (no fill and no stroke, or opacity 0).
std::optional<Rect> ShapeBounds(const RecipeShape& shape);

// Union of the shapes' bounds; a zero rect at the origin when nothing is painted.
Rect RecipeBounds(const SpriteRecipe& recipe);

// True when RecipeBounds lies inside the canvas grown by `tolerance` pixels on every side.
bool FitsCanvas(const SpriteRecipe& recipe, float tolerance = 0.0f);

}  // namespace engine
