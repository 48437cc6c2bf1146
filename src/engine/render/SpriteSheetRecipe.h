#pragma once
// A named list of recipes (the parts of one fighter form, a set of portraits) that the baker packs
// into one atlas.
//
// JSON form:
//   {
//     "defaults": {"pixelsPerUnit": 2, "defaultStroke": {...}},   // optional; copied into every
//                                                                  // part's recipe that lacks the key
//     "parts": [{"name": "head", "recipe": {...SpriteRecipe...}}, ...]
//   }
// Part names are unique and not empty. "defaults" may hold canvas, pivot, pixelsPerUnit, trim and
// defaultStroke.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteRecipe.h"

namespace engine {

struct SpriteSheetPart {
  std::string name;
  SpriteRecipe recipe;
  friend bool operator==(const SpriteSheetPart&, const SpriteSheetPart&) = default;
};

struct SpriteSheetRecipe {
  std::vector<SpriteSheetPart> parts;  // in file order

  // The part called `name`, or null.
  const SpriteSheetPart* Find(std::string_view name) const;
  friend bool operator==(const SpriteSheetRecipe&, const SpriteSheetRecipe&) = default;
};

// Throws RecipeError naming the key path ("parts[3].recipe.shapes[0].fill").
SpriteSheetRecipe ReadSpriteSheetRecipe(const nlohmann::json& json, std::string_view keyPath = {});
void from_json(const nlohmann::json& json, SpriteSheetRecipe& sheet);
// Throws RecipeError naming the file.
SpriteSheetRecipe LoadSpriteSheetRecipeFile(const std::filesystem::path& file);

}  // namespace engine
