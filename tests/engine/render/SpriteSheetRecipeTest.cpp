/*
 * Checks the reading of sprite sheet recipes from both sides: one test loads a sheet from the test
 * content directory and inspects its parts, the other feeds inline JSON that must be refused. The
 * first depends on the part names, their order and the values stored in Art/Sheet.json. The second
 * compares whole error texts, so a change of wording in the reader shows up here.
 */
#include "engine/render/SpriteSheetRecipe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/render/RecipeBounds.h"
#include "engine/render/RecipeError.h"

namespace engine {
namespace {

const std::string kContent = VALDROME_TEST_CONTENT_DIR;

TEST(SpriteSheetRecipeTest, LoadsPartsInOrderWithSharedDefaults) {
  const SpriteSheetRecipe sheet = LoadSpriteSheetRecipeFile(kContent + "/Art/Sheet.json");
  ASSERT_EQ(sheet.parts.size(), 2u);
  EXPECT_EQ(sheet.parts[0].name, "upper_arm");
  EXPECT_EQ(sheet.parts[1].name, "lower_arm");
  for (const SpriteSheetPart& part : sheet.parts) {
    SCOPED_TRACE(part.name);
    EXPECT_FLOAT_EQ(part.recipe.pixelsPerUnit, 2);
    // An ASSERT, because the next line dereferences the optional stroke.
    ASSERT_TRUE(part.recipe.shapes[0].stroke.has_value());
    EXPECT_EQ(part.recipe.shapes[0].stroke->color, ColorRef::Slot("outline"));
    EXPECT_TRUE(FitsCanvas(part.recipe));
  }
  // A part's own key wins over the default.
  EXPECT_EQ(sheet.parts[0].recipe.pivot, Vector2(0.5f, 0.1f));
  EXPECT_EQ(sheet.parts[1].recipe.pivot, Vector2(0.5f, 0.08f));
  ASSERT_NE(sheet.Find("lower_arm"), nullptr);
  EXPECT_EQ(sheet.Find("lower_arm")->recipe.canvas, (IntSize{22, 44}));
  EXPECT_EQ(sheet.Find("head"), nullptr);
}

TEST(SpriteSheetRecipeTest, ErrorsNameThePartAndKey) {
  struct Case {
    const char* json;
    const char* what;
  };
  // Some rows also fix the order of the checks. A repeated name is reported although that part's
  // recipe is empty too, and both bad "defaults" rows are reported ahead of their empty "parts".
  const Case cases[] = {
      {R"({"parts": []})", "parts: a sprite sheet needs at least one part"},
      {R"({"parts": [{"recipe": {}}]})", "parts[0].name: missing"},
      {R"({"parts": [{"name": "", "recipe": {}}]})", "parts[0].name: a part needs a name"},
      {R"({"parts": [{"name": "a", "recipe": {"canvas": [4, 4], "shapes": [{"type": "circle", "center": [2, 2], "radius": 1}]}},
                     {"name": "a", "recipe": {}}]})",
       "parts[1].name: 'a' is used twice"},
      {R"({"parts": [{"name": "a", "recipe": {"canvas": [4, 4], "shapes": [{"type": "circle", "center": [2, 2], "radius": 1, "fill": "#1"}]}}]})",
       "parts[0].recipe.shapes[0].fill: '#1' is not a colour (use #rrggbb, #rrggbbaa or @slot)"},
      {R"({"parts": [{"name": "a", "recipe": []}]})", "parts[0].recipe: expected an object, got an array []"},
      {R"({"parts": [{"name": "a", "recipie": {}}]})",
       "parts[0]: unknown key 'recipie' (did you mean 'recipe'?)"},
      {R"({"defaults": {"pixelsPerUnit": -1}, "parts": []})",
       "defaults.pixelsPerUnit: must be positive, got -1"},
      {R"({"defaults": {"shapes": []}, "parts": []})", "defaults: unknown key 'shapes'"},
  };
  for (const Case& c : cases) {
    try {
      ReadSpriteSheetRecipe(nlohmann::json::parse(c.json));
      // Reached only when the JSON was accepted; the text is printed because no trace names the
      // row.
      ADD_FAILURE() << c.json;
    } catch (const RecipeError& error) {
      EXPECT_STREQ(error.what(), c.what);
    }
  }
}

}  // namespace
}  // namespace engine
