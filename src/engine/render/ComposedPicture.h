#pragma once
// A picture put together from parts of a sheet, each part's pivot placed at a point of a frame (a
// portrait made of the pieces a puppet wears). The frame is a recipe: its canvas, pivot and
// pixelsPerUnit become the picture's, and its shapes are drawn first, under the parts.
//
// JSON form of the layers, drawn first to last:
//   [{"part": "hair_back", "at": [-1.5, 0]}, {"part": "head", "at": [0, 0]}, ...]
// "at" is in world units from the frame's pivot, x right and y up (as bones are placed).

#include <nlohmann/json_fwd.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRecipe.h"
#include "engine/render/SpriteSheetRecipe.h"

namespace engine {

struct PictureLayer {
  std::string part;
  Vector2 at = {0.0f, 0.0f};
  friend bool operator==(const PictureLayer&, const PictureLayer&) = default;
};

// Throws RecipeError naming the key path ("layers[2].part").
std::vector<PictureLayer> ReadPictureLayers(const nlohmann::json& json, std::string_view keyPath = {});

// The frame's recipe with the layers' shapes appended, each moved (and scaled by the frame's
// pixelsPerUnit over the part's) so the part's pivot lands on its point. Parts may reach past the
// canvas; the picture crops them. Throws RecipeError for a part the sheet lacks.
SpriteRecipe ComposePicture(const SpriteRecipe& frame, const SpriteSheetRecipe& sheet,
                            std::span<const PictureLayer> layers);

}  // namespace engine
