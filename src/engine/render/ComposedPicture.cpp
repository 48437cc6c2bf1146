#include "engine/render/ComposedPicture.h"

#include <fmt/format.h>

#include "engine/render/RecipeJson.h"

namespace engine {

using namespace recipe_json;

namespace {

Vector2 PivotPixels(const SpriteRecipe& recipe) {
  return {recipe.pivot.x * static_cast<float>(recipe.canvas.width),
          recipe.pivot.y * static_cast<float>(recipe.canvas.height)};
}

// The shape's matrix is translate(t + o) * rotate * scale * translate(-o). Moving the part's pivot
// p to d with a uniform scale s in front gives translate(d + s(t + o - p)) * rotate * s scale *
// translate(-o): the same form, so gradients, shading and strokes stay in the shape's own space.
ShapeTransform Place(const ShapeTransform& own, Vector2 pivot, Vector2 destination, float scale) {
  ShapeTransform placed = own;
  placed.translate = destination + scale * (own.translate + own.origin - pivot) - own.origin;
  placed.scale = own.scale * scale;
  return placed;
}

}  // namespace

std::vector<PictureLayer> ReadPictureLayers(const nlohmann::json& json, std::string_view keyPath) {
  ExpectArray(json, keyPath);
  std::vector<PictureLayer> layers;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const std::string path = Item(keyPath, i);
    ExpectObject(json[i], path);
    CheckKeys(json[i], path, {"part", "at"});
    PictureLayer layer;
    layer.part = ReadString(Require(json[i], "part", path), Child(path, "part"));
    layer.at = ReadVector2(Require(json[i], "at", path), Child(path, "at"));
    layers.push_back(std::move(layer));
  }
  return layers;
}

SpriteRecipe ComposePicture(const SpriteRecipe& frame, const SpriteSheetRecipe& sheet,
                            std::span<const PictureLayer> layers) {
  SpriteRecipe picture = frame;
  const Vector2 origin = PivotPixels(frame);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const PictureLayer& layer = layers[i];
    const SpriteSheetPart* part = sheet.Find(layer.part);
    if (part == nullptr) {
      throw RecipeError(Child(Item("layers", i), "part"),
                        fmt::format("the sheet has no part '{}'", layer.part));
    }
    const SpriteRecipe& art = part->recipe;
    const float scale = frame.pixelsPerUnit / art.pixelsPerUnit;
    const Vector2 destination = origin + Vector2(layer.at.x, -layer.at.y) * frame.pixelsPerUnit;
    const Vector2 pivot = PivotPixels(art);
    for (const RecipeShape& shape : art.shapes) {
      RecipeShape placed = shape;
      placed.transform = Place(shape.transform, pivot, destination, scale);
      picture.shapes.push_back(std::move(placed));
    }
  }
  return picture;
}

}  // namespace engine
