// A picture put together from sheet parts: each part's pivot lands on its point of the frame, at the
// frame's scale, over the frame's own shapes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/ComposedPicture.h"
#include "engine/render/RecipeBounds.h"
#include "engine/render/RecipeError.h"

using namespace engine;

namespace {

RecipeShape Box(Rect box, ShapeTransform transform = {}) {
  RecipeShape shape;
  shape.geometry = RectGeometry{box, 0};
  shape.fill = ShapeFill::Solid(ColorRef::Slot("skin"));
  shape.transform = transform;
  return shape;
}

SpriteRecipe Recipe(IntSize canvas, Vector2 pivot, float pixelsPerUnit, std::vector<RecipeShape> shapes) {
  SpriteRecipe recipe;
  recipe.canvas = canvas;
  recipe.pivot = pivot;
  recipe.pixelsPerUnit = pixelsPerUnit;
  recipe.shapes = std::move(shapes);
  return recipe;
}

// A 100x100 frame with its pivot in the middle, one backdrop shape.
SpriteRecipe Frame(float pixelsPerUnit) {
  return Recipe({100, 100}, {0.5f, 0.5f}, pixelsPerUnit, {Box({0, 0, 100, 100})});
}

SpriteSheetRecipe Sheet(SpriteRecipe part) {
  SpriteSheetRecipe sheet;
  sheet.parts.push_back({"arm", std::move(part)});
  return sheet;
}

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

TEST(ComposedPictureTest, APartsPivotLandsOnItsPointAtTheFramesScale) {
  // The part: a 20x10 box filling its canvas, pivot at the middle of its bottom edge (10, 10).
  // Own transform: a 4x2 box turned a quarter about its centre (to 2x4 at (1..3, -1..3)) and moved
  // by (6, 2).
  ShapeTransform turned;
  turned.translate = {6, 2};
  turned.rotateDegrees = 90;
  turned.origin = {2, 1};
  struct Case {
    const char* what;
    float partPpu, framePpu;
    Vector2 at;
    RecipeShape shape;
    Rect expected;  // in frame pixels, worked out by hand
  };
  const Case cases[] = {
      // Pivot to the frame's (50, 50): the box spans 10 px either side and 10 px up.
      {"same scale, at the pivot", 2, 2, {0, 0}, Box({0, 0, 20, 10}), {40, 40, 20, 10}},
      // (5, 10) units at 2 px per unit: 10 px right, 20 px up, to (60, 30).
      {"same scale, moved up and right", 2, 2, {5, 10}, Box({0, 0, 20, 10}), {50, 20, 20, 10}},
      {"moved left and down", 2, 2, {-5, -4}, Box({0, 0, 20, 10}), {30, 48, 20, 10}},
      // The frame draws 2 px per unit over the part's 1: everything doubles about the pivot.
      {"frame twice as fine", 1, 2, {0, 0}, Box({0, 0, 20, 10}), {30, 30, 40, 20}},
      {"frame half as fine", 4, 2, {0, 0}, Box({0, 0, 20, 10}), {45, 45, 10, 5}},
      // The box sits at (7..9, 1..5) in the part: (-3..-1, -9..-5) from the pivot, doubled.
      {"a shape with its own turn and move", 1, 2, {0, 0}, Box({0, 0, 4, 2}, turned), {44, 32, 4, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SpriteRecipe frame = Frame(c.framePpu);
    const SpriteSheetRecipe sheet = Sheet(Recipe({20, 10}, {0.5f, 1.0f}, c.partPpu, {c.shape}));
    const PictureLayer layers[] = {{"arm", c.at}};
    const SpriteRecipe picture = ComposePicture(frame, sheet, layers);
    EXPECT_EQ(picture.canvas, frame.canvas);
    EXPECT_EQ(picture.pivot, frame.pivot);
    EXPECT_EQ(picture.pixelsPerUnit, frame.pixelsPerUnit);
    ASSERT_EQ(picture.shapes.size(), 2u);
    EXPECT_EQ(picture.shapes[0], frame.shapes[0]);  // the backdrop first, as it was
    const std::optional<Rect> placed = ShapeBounds(picture.shapes[1]);
    ASSERT_TRUE(placed.has_value());
    ExpectRect(*placed, c.expected);
  }
}

TEST(ComposedPictureTest, LayersDrawInListOrderAndAPartMayRepeat) {
  SpriteSheetRecipe sheet = Sheet(Recipe({20, 10}, {0.5f, 1.0f}, 2, {Box({0, 0, 20, 10})}));
  sheet.parts.push_back(
      {"head", Recipe({10, 10}, {0.0f, 0.0f}, 2, {Box({0, 0, 10, 10}), Box({2, 2, 2, 2})})});
  const PictureLayer layers[] = {{"arm", {-10, 0}}, {"head", {0, 0}}, {"arm", {10, 0}}};
  const SpriteRecipe picture = ComposePicture(Frame(2), sheet, layers);
  ASSERT_EQ(picture.shapes.size(), 5u);
  ExpectRect(*ShapeBounds(picture.shapes[1]), {20, 40, 20, 10});
  ExpectRect(*ShapeBounds(picture.shapes[2]), {50, 50, 10, 10});
  ExpectRect(*ShapeBounds(picture.shapes[3]), {52, 52, 2, 2});
  ExpectRect(*ShapeBounds(picture.shapes[4]), {60, 40, 20, 10});
}

TEST(ComposedPictureTest, AnUnknownPartIsReportedWhereItIsListed) {
  const SpriteSheetRecipe sheet = Sheet(Recipe({20, 10}, {0.5f, 1.0f}, 2, {Box({0, 0, 20, 10})}));
  const PictureLayer layers[] = {{"arm", {0, 0}}, {"tail", {0, 0}}};
  try {
    ComposePicture(Frame(2), sheet, layers);
    FAIL() << "expected a RecipeError";
  } catch (const RecipeError& error) {
    EXPECT_EQ(error.KeyPath(), "layers[1].part");
    EXPECT_NE(error.Problem().find("tail"), std::string::npos);
  }
}

TEST(ComposedPictureTest, LayersReadFromJsonAndBadOnesNameTheirPath) {
  const auto layers = ReadPictureLayers(
      nlohmann::json::parse(R"([{"part": "cape", "at": [2, 3.5]}, {"part": "head", "at": [0, 0]}])"));
  EXPECT_EQ(layers, (std::vector<PictureLayer>{{"cape", {2, 3.5f}}, {"head", {0, 0}}}));
  struct Case {
    const char* json;
    const char* path;
  };
  const Case bad[] = {
      {R"({"part": "head"})", ""},
      {R"([{"part": "head"}])", "layers[0]"},
      {R"([{"part": "head", "at": [0, 0], "turn": 4}])", "layers[0]"},
      {R"([{"part": 3, "at": [0, 0]}])", "layers[0].part"},
      {R"([{"part": "head", "at": [0]}])", "layers[0].at"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.json);
    try {
      ReadPictureLayers(nlohmann::json::parse(c.json), c.path[0] == '\0' ? "" : "layers");
      ADD_FAILURE() << "expected a RecipeError";
    } catch (const RecipeError& error) {
      EXPECT_EQ(error.KeyPath().rfind(c.path, 0), 0u) << error.what();
    }
  }
}

}  // namespace
