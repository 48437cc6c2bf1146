// Every shipped picture whose bake may be trimmed is drawn only in ways that cannot tell: a
// trimmed picture is a smaller quad, so whatever stretches, repeats or mirrors the whole canvas
// would show the cut.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/SpriteSheetRecipe.h"

namespace {

using engine::SpriteTrim;
using Json = nlohmann::json;

const std::filesystem::path kContent = VALDROME_CONTENT_DIR;

struct SpriteUse {
  std::string file;
  std::string how;
  SpriteTrim most;  // the most trimming that draws the same
};

// The trim each way of drawing allows, from one component (and the components beside it).
SpriteUse UseOf(const Json& component, const Json& siblings, const std::string& file) {
  const std::string type = component.value("type", "");
  if (type != "SpriteRenderer") return {file, type, SpriteTrim::None};  // stretched over its own box
  if (component.value("flipX", false) || component.value("flipY", false)) {
    return {file, "flipped", SpriteTrim::None};  // mirrors about the kept region, not the canvas
  }
  if (const auto tiling = component.find("textureTiling"); tiling != component.end()) {
    const bool down = tiling->is_array() && tiling->size() == 2 && (*tiling)[1].get<float>() != 1.0f;
    return {file, "repeated", down ? SpriteTrim::None : SpriteTrim::Rows};
  }
  for (const Json& sibling : siblings) {
    if (sibling.value("type", "") == "Parallax") return {file, "scrolled sideways", SpriteTrim::Rows};
  }
  return {file, "drawn", SpriteTrim::All};
}

void CollectUses(const Json& node, const std::string& file, std::multimap<std::string, SpriteUse>& uses) {
  if (node.is_array()) {
    for (const Json& item : node)
      CollectUses(item, file, uses);
    return;
  }
  if (!node.is_object()) return;
  if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (const Json& component : *components) {
      if (!component.is_object()) continue;
      for (const auto& [key, value] : component.items()) {
        if (value.is_string() && value.get<std::string>().find('/') != std::string::npos) {
          uses.emplace(value.get<std::string>(), UseOf(component, *components, file));
        }
      }
    }
  }
  for (const auto& [key, value] : node.items())
    CollectUses(value, file, uses);
}

Json Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, false, true);
}

TEST(SpriteTrimContent, TrimmedPicturesAreOnlyDrawnWhereTheCutDoesNotShow) {
  std::multimap<std::string, SpriteUse> uses;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
    if (entry.path().extension() != ".json") continue;
    const Json json = Load(entry.path());
    if (!json.is_discarded()) CollectUses(json, entry.path().lexically_relative(kContent).string(), uses);
  }
  int trimmed = 0;
  const Json sheets = Load(kContent / "Art/Sheets.json");
  for (const Json& sheet : sheets["sheets"]) {
    const std::string name = sheet["name"];
    const engine::SpriteSheetRecipe recipe =
        engine::LoadSpriteSheetRecipeFile(kContent / (sheet["recipe"].get<std::string>() + ".json"));
    for (const engine::SpriteSheetPart& part : recipe.parts) {
      if (part.recipe.trim == SpriteTrim::None) continue;
      ++trimmed;
      const auto [first, last] = uses.equal_range(name + "/" + part.name);
      for (auto it = first; it != last; ++it) {
        EXPECT_LE(static_cast<int>(part.recipe.trim), static_cast<int>(it->second.most))
            << it->first << " is trimmed but " << it->second.how << " in " << it->second.file;
      }
    }
  }
  EXPECT_GT(trimmed, 0);  // the check checks something
}

}  // namespace
