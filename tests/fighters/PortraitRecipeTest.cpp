// A form's portrait layers come from its look on the fighter template: the parts that reach into
// the frame, placed from the head's neck point, in the template's drawing order.

#include <gtest/gtest.h>

#include "engine/render/RecipeError.h"
#include "fighters/PortraitRecipe.h"

namespace {

// Root > BODY > CHEST (0, 50) > HEAD (1, 8) > HAIR_BACK, HAIR; CHEST > ARM (10, 6); BODY > FOOT (0, 2).
constexpr const char* kTemplate = R"({"name": "Root", "children": [{"name": "BODY", "children": [
  {"name": "CHEST", "transform": {"position": [0, 50]}, "components": [{"type": "SpriteRenderer", "sortingOrder": 5}],
   "children": [
     {"name": "HEAD", "transform": {"position": [1, 8]}, "components": [{"type": "SpriteRenderer", "sortingOrder": 6}],
      "children": [
        {"name": "HAIR_BACK", "components": [{"type": "SpriteRenderer", "sortingOrder": 1}]},
        {"name": "HAIR", "components": [{"type": "SpriteRenderer", "sortingOrder": 7}]}]},
     {"name": "ARM", "transform": {"position": [10, 6]}, "components": [{"type": "SpriteRenderer", "sortingOrder": 8}]}]},
  {"name": "FOOT", "transform": {"position": [0, 2]}, "components": [{"type": "SpriteRenderer", "sortingOrder": 0}]}]}]})";

// Every part a 10x10 px box about its pivot at 2 px per unit.
engine::SpriteSheetRecipe Sheet() {
  engine::SpriteSheetRecipe sheet;
  for (const char* name : {"chest", "head", "hair", "hair_back", "arm", "foot"}) {
    engine::SpriteRecipe recipe;
    recipe.canvas = {10, 10};
    recipe.pivot = {0.5f, 0.5f};
    recipe.pixelsPerUnit = 2;
    engine::RecipeShape box;
    box.geometry = engine::RectGeometry{{0, 0, 10, 10}, 0};
    box.fill = engine::ShapeFill::Solid(engine::ColorRef::Slot("skin"));
    recipe.shapes.push_back(box);
    sheet.parts.push_back({name, recipe});
  }
  return sheet;
}

// 40x40 px, pivot in the middle, 2 px per unit: 10 units each way from the neck.
engine::SpriteRecipe Frame() {
  engine::SpriteRecipe frame;
  frame.canvas = {40, 40};
  frame.pivot = {0.5f, 0.5f};
  frame.pixelsPerUnit = 2;
  return frame;
}

LookData Look(std::map<std::string, engine::Vector2> joints, bool hairBack = true) {
  LookData look;
  look.sheet = "Fighters/test";
  look.parts = {{"CHEST", "chest"}, {"HEAD", "head"}, {"HAIR", "hair"}, {"ARM", "arm"}, {"FOOT", "foot"}};
  if (hairBack) look.parts["HAIR_BACK"] = "hair_back";
  look.joints = std::move(joints);
  return look;
}

using Layers = std::vector<engine::PictureLayer>;

TEST(PortraitRecipeTest, LayersArePlacedFromTheNeckInDrawingOrderAndOnlyWhatReachesTheFrame) {
  const auto bones = portrait::ReadPuppetBones(engine::Json::parse(kTemplate));
  struct Case {
    const char* what;
    LookData look;
    Layers expected;
  };
  const Case cases[] = {
      // The chest box reaches 9 px into the frame's bottom, the arm 7 px into its right side; the
      // foot, 56 units down, stays out.
      {"the template's joints",
       Look({}),
       {{"hair_back", {0, 0}}, {"chest", {-1, -8}}, {"head", {0, 0}}, {"hair", {0, 0}}, {"arm", {9, -2}}}},
      {"no back hair, the head moved by the look",
       Look({{"HEAD", {3, 8}}}, false),
       {{"chest", {-3, -8}}, {"head", {0, 0}}, {"hair", {0, 0}}, {"arm", {7, -2}}}},
      // At 11.5 units right the arm's box covers 2 px of the frame: a sliver, left out; at 10.5, 4 px.
      {"an arm only grazing the frame",
       Look({{"ARM", {12.5f, 6}}}),
       {{"hair_back", {0, 0}}, {"chest", {-1, -8}}, {"head", {0, 0}}, {"hair", {0, 0}}}},
      {"an arm just inside",
       Look({{"ARM", {11.5f, 6}}}),
       {{"hair_back", {0, 0}},
        {"chest", {-1, -8}},
        {"head", {0, 0}},
        {"hair", {0, 0}},
        {"arm", {10.5f, -2}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(portrait::PortraitLayers(bones, c.look, Sheet(), Frame()), c.expected);
  }
}

TEST(PortraitRecipeTest, ALookWithoutAHeadOrWithAPartTheSheetLacksIsRefused) {
  const auto bones = portrait::ReadPuppetBones(engine::Json::parse(kTemplate));
  LookData headless = Look({});
  headless.parts.erase("HEAD");
  EXPECT_THROW(portrait::PortraitLayers(bones, headless, Sheet(), Frame()), engine::RecipeError);
  LookData unknown = Look({});
  unknown.parts["HAIR"] = "hair_wild";
  try {
    portrait::PortraitLayers(bones, unknown, Sheet(), Frame());
    FAIL() << "expected a RecipeError";
  } catch (const engine::RecipeError& error) {
    EXPECT_EQ(error.KeyPath(), "look.parts.HAIR");
  }
}

}  // namespace
