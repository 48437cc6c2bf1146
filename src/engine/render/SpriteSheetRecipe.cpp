/*
 * Reads a sheet's JSON into a list of named part recipes. Defaults are checked first, then merged
 * into each part's JSON before the ordinary recipe reader sees it, so that reader needs no
 * knowledge of them. The first problem throws with its key path, and no partial sheet is returned.
 */
#include "engine/render/SpriteSheetRecipe.h"

#include <fmt/format.h>

#include "engine/render/RecipeJson.h"

namespace engine {

using namespace recipe_json;

// The pointer refers into `parts`, so adding or removing parts can leave it dangling.
const SpriteSheetPart* SpriteSheetRecipe::Find(std::string_view name) const {
  for (const SpriteSheetPart& part : parts) {
    if (part.name == name) return &part;
  }
  return nullptr;
}

SpriteSheetRecipe ReadSpriteSheetRecipe(const Json& json, std::string_view keyPath) {
  CheckKeys(json, keyPath, {"defaults", "parts"});
  Json defaults = Json::object();
  if (const Json* found = Find(json, "defaults")) {
    CheckKeys(*found, Child(keyPath, "defaults"),
              {"canvas", "pivot", "pixelsPerUnit", "trim", "defaultStroke"});
    defaults = *found;
    // Check the defaults on their own so a bad value is reported where it is written.
    Json probe = defaults;
    // The canvas and circle only complete the probe; its result is discarded.
    if (!probe.contains("canvas")) probe["canvas"] = {1, 1};
    probe["shapes"] = Json::array({{{"type", "circle"}, {"center", {0, 0}}, {"radius", 1}}});
    static_cast<void>(ReadSpriteRecipe(probe, Child(keyPath, "defaults")));
  }

  const std::string partsPath = Child(keyPath, "parts");
  const Json& parts = Require(json, "parts", keyPath);
  ExpectArray(parts, partsPath);
  if (parts.empty()) throw RecipeError(partsPath, "a sprite sheet needs at least one part");

  SpriteSheetRecipe sheet;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string partPath = Item(partsPath, i);
    CheckKeys(parts[i], partPath, {"name", "recipe"});
    SpriteSheetPart part;
    const std::string namePath = Child(partPath, "name");
    part.name = ReadString(Require(parts[i], "name", partPath), namePath);
    if (part.name.empty()) throw RecipeError(namePath, "a part needs a name");
    // The part is not in the sheet yet, so a match is an earlier one and the error points at the
    // second use.
    if (sheet.Find(part.name) != nullptr)
      throw RecipeError(namePath, fmt::format("'{}' is used twice", part.name));

    const std::string recipePath = Child(partPath, "recipe");
    Json recipe = Require(parts[i], "recipe", partPath);
    ExpectObject(recipe, recipePath);
    // Whole top-level keys are merged: a part with its own "defaultStroke" takes nothing from the
    // default one, not even a missing width.
    for (const auto& [key, value] : defaults.items()) {
      if (!recipe.contains(key)) recipe[key] = value;
    }
    part.recipe = ReadSpriteRecipe(recipe, recipePath);
    sheet.parts.push_back(std::move(part));
  }
  return sheet;
}

void from_json(const Json& json, SpriteSheetRecipe& sheet) {
  sheet = ReadSpriteSheetRecipe(json);
}

SpriteSheetRecipe LoadSpriteSheetRecipeFile(const std::filesystem::path& file) {
  // The lambda supplies the default empty key path, which a plain function pointer would not
  // carry.
  return ReadFileWith(file, [](const Json& json) { return ReadSpriteSheetRecipe(json); });
}

}  // namespace engine
