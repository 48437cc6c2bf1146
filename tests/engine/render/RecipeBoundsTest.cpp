/*
 * Checks the boxes computed around painted shapes and whole recipes, and the polygon and fill used
 * for cel shading. Shapes are written as JSON and go through the real recipe reader, so a change
 * to parsing or its defaults can fail tests here too. Tables of cases are compared within a small
 * tolerance. One test loads artwork from the content directory, which the build passes in as a
 * macro.
 */
#include "engine/render/RecipeBounds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "engine/render/CelShade.h"

namespace engine {
namespace {

const std::string kContent = VALDROME_TEST_CONTENT_DIR;

// Wraps one shape in a minimal 64x64 recipe, since the reader takes whole recipes, and returns a
// copy because that recipe is a temporary.
RecipeShape ParseShape(const std::string& shape) {
  return ReadSpriteRecipe(nlohmann::json::parse(R"({"canvas": [64, 64], "shapes": [)" + shape + "]}"))
      .shapes.at(0);
}

// Compares with a tolerance because rotated and mitred cases yield irrational numbers. EXPECT
// rather than ASSERT lets one run report all four fields.
void ExpectRectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

// A 10x10 square around (5,5) turned 45 degrees reaches 5*sqrt(2) from its centre.
constexpr float kHalfDiagonal = 7.0710678f;

TEST(RecipeBoundsTest, CoversGeometryStrokeAndTransform) {
  struct Case {
    const char* name;
    const char* shape;
    // Position and size, not two corners.
    Rect expected;
  };
  // Strokes add half their width before the transform, so the scaled circle reaches 2 * (5 + 0.5)
  // = 11 from (20,20). Curves are measured at their extremes, not their control points: the cubic
  // peaks at 3/8 * 10 + 3/8 * 10 = 7.5. The spike's half-angle has tangent 2/10, so its tip lies
  // about 5.099 half-widths past x = 10. That is within the default miter limit but over the limit
  // of 4, where the right edge falls back to 10 + 1.
  const Case cases[] = {
      {"filled circle",
       R"({"type": "circle", "center": [10, 10], "radius": 5, "fill": "@skin"})",
       {5, 5, 10, 10}},
      {"stroke adds half its width",
       R"({"type": "circle", "center": [10, 10], "radius": 5, "stroke": {"color": "@outline", "width": 2}})",
       {4, 4, 12, 12}},
      {"ellipse turned a quarter",
       R"({"type": "ellipse", "center": [20, 10], "radii": [10, 4], "fill": "@skin",
          "transform": {"rotate": 90, "origin": [20, 10]}})",
       {16, 0, 8, 20}},
      {"scale grows the stroke too",
       R"({"type": "circle", "center": [0, 0], "radius": 5, "fill": "@skin",
          "stroke": {"color": "@outline", "width": 1}, "transform": {"scale": 2, "translate": [20, 20]}})",
       {9, 9, 22, 22}},
      {"round joins on a turned square",
       R"({"type": "rect", "box": [0, 0, 10, 10], "stroke": {"color": "@outline", "width": 2}, "transform": {"rotate": 45, "origin": [5, 5]}})",
       {5 - kHalfDiagonal - 1, 5 - kHalfDiagonal - 1, 2 * kHalfDiagonal + 2, 2 * kHalfDiagonal + 2}},
      {"miter tips on a turned square",
       R"({"type": "rect", "box": [0, 0, 10, 10], "stroke": {"color": "@outline", "width": 2, "join": "miter"},
          "transform": {"rotate": 45, "origin": [5, 5]}})",
       {5 - 6 * 1.4142136f, 5 - 6 * 1.4142136f, 12 * 1.4142136f, 12 * 1.4142136f}},
      {"rounded rect turned a quarter",
       R"({"type": "rect", "box": [0, 0, 20, 10], "cornerRadius": 5, "fill": "@skin",
          "transform": {"rotate": 90, "origin": [10, 5]}})",
       {5, -5, 10, 20}},
      {"cubic bulge",
       R"({"type": "path", "d": "M 0 0 C 0 10 10 10 10 0", "fill": "@skin"})",
       {0, 0, 10, 7.5f}},
      {"quadratic bulge", R"({"type": "path", "d": "M 0 0 Q 5 10 10 0", "fill": "@skin"})", {0, 0, 10, 5}},
      {"square caps reach past the ends",
       R"({"type": "path", "d": "M 0 0 L 10 10", "stroke": {"color": "@outline", "width": 2, "cap": "square"}})",
       {-1.4142136f, -1.4142136f, 12.828427f, 12.828427f}},
      {"sharp miter spike",
       R"({"type": "path", "d": "M 0 0 L 10 2 L 0 4", "stroke": {"color": "@outline", "width": 2, "join": "miter"}})",
       {-1, -1, 16.099020f, 6}},
      {"miter limit turns the spike into a bevel",
       R"({"type": "path", "d": "M 0 0 L 10 2 L 0 4", "stroke": {"color": "@outline", "width": 2, "join": "miter", "miterLimit": 4}})",
       {-1, -1, 12, 6}},
      {"a lone move draws nothing",
       R"({"type": "path", "d": "M 50 50 M 0 0 L 4 0 L 4 4", "fill": "@skin"})",
       {0, 0, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Rect> bounds = ShapeBounds(ParseShape(c.shape));
    // Must be fatal, as dereferencing an empty optional below is undefined.
    ASSERT_TRUE(bounds.has_value());
    ExpectRectNear(*bounds, c.expected);
  }
}

// A shape with no fill or stroke, or with zero opacity, gives an empty optional rather than a zero
// rectangle, which would drag a joined box towards (0,0).
TEST(RecipeBoundsTest, UnpaintedShapesHaveNoBounds) {
  EXPECT_FALSE(ShapeBounds(ParseShape(R"({"type": "circle", "center": [10, 10], "radius": 5})")).has_value());
  EXPECT_FALSE(
      ShapeBounds(
          ParseShape(R"({"type": "circle", "center": [10, 10], "radius": 5, "fill": "@skin", "opacity": 0})"))
          .has_value());
}

TEST(RecipeBoundsTest, RecipeBoundsJoinShapesAndCheckTheCanvas) {
  const auto recipe = [](const std::string& shapes) {
    return ReadSpriteRecipe(nlohmann::json::parse(R"({"canvas": [32, 32], "shapes": [)" + shapes + "]}"));
  };
  // The painted shapes span 4..28 across and 4..26 down, hence {4, 4, 24, 22}. The circle at
  // (100,100) has no paint; if it counted, the box would leave the 32x32 canvas.
  const SpriteRecipe inside = recipe(R"({"type": "circle", "center": [8, 8], "radius": 4, "fill": "@skin"},
                                        {"type": "rect", "box": [20, 10, 8, 16], "fill": "@skin"},
                                        {"type": "circle", "center": [100, 100], "radius": 4})");
  ExpectRectNear(RecipeBounds(inside), {4, 4, 24, 22});
  EXPECT_TRUE(FitsCanvas(inside));

  // The outline pokes one pixel past the right edge.
  const SpriteRecipe over = recipe(
      R"({"type": "rect", "box": [20, 10, 12, 16], "fill": "@skin", "stroke": {"color": "@outline", "width": 2}})");
  EXPECT_FALSE(FitsCanvas(over));
  // The second argument is slack in pixels, and the limit is inclusive: the right edge at 33 just
  // passes 32 + 1.
  EXPECT_TRUE(FitsCanvas(over, 1.0f));
}

TEST(RecipeBoundsTest, ExampleArtFitsItsCanvas) {
  for (const char* name : {"Head", "Fist", "AuraPuff"}) {
    SCOPED_TRACE(name);
    const SpriteRecipe recipe = LoadSpriteRecipeFile(kContent + "/Art/" + name + ".json");
    EXPECT_TRUE(FitsCanvas(recipe)) << "bounds " << RecipeBounds(recipe).x << "," << RecipeBounds(recipe).y
                                    << " " << RecipeBounds(recipe).w << "x" << RecipeBounds(recipe).h;
    // Real art uses most of its canvas rather than a corner of it.
    const Rect bounds = RecipeBounds(recipe);
    EXPECT_GT(bounds.w * bounds.h, 0.35f * static_cast<float>(recipe.canvas.width * recipe.canvas.height));
  }
}

// The inner edge is measured from the shaded side as a fraction of the box. With the default
// coverage of 0.4 on a 20-wide box, "right" starts at 30 - 8 = 22 and ends at 30 + 1 = 31, so it
// is 9 wide.
TEST(CelShadeTest, PolygonCoversTheShadedSide) {
  struct Case {
    const char* shade;
    Rect expected;  // box of the polygon
  };
  // Circle box is 10..30 on both axes; the polygon spares a pixel on the outer edges.
  const Case cases[] = {
      {R"("right")", {22, 9, 9, 22}},
      {R"("left")", {9, 9, 9, 22}},
      {R"("bottom")", {9, 22, 22, 9}},
      {R"({"angle": 270, "coverage": 0.5})", {9, 9, 22, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shade);
    const RecipeShape shape = ParseShape(
        std::string(R"({"type": "circle", "center": [20, 20], "radius": 10, "fill": "@skin", "shade": )") +
        c.shade + "}");
    // Only the extent is checked, so the order of the four corners may change without failing
    // here.
    const std::array<Vector2, 4> quad = CelShadePolygon(shape);
    Vector2 low = quad[0], high = quad[0];
    for (Vector2 p : quad) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    ExpectRectNear({low.x, low.y, high.x - low.x, high.y - low.y}, c.expected);
  }
}

// Darkening scales the colour channels by 1 - darken and leaves alpha alone: 0.8 at 0.5 becomes
// 0.4. An explicit shade colour wins over it and is resolved through the palette.
TEST(CelShadeTest, FillDarkensThePaletteColourUnlessOneIsGiven) {
  const Palette palette = {{"skin", Color{0.8f, 0.6f, 0.4f, 1}}, {"dark", Color{0.1f, 0.2f, 0.3f, 1}}};
  const RecipeShape derived = ParseShape(
      R"({"type": "circle", "center": [20, 20], "radius": 10, "fill": "@skin", "shade": {"darken": 0.5}})");
  const ShapeFill fill = CelShadeFill(derived, palette);
  ASSERT_EQ(fill.kind, FillKind::Solid);
  EXPECT_NEAR(fill.color.color.r, 0.4f, 1e-6f);
  EXPECT_NEAR(fill.color.color.g, 0.3f, 1e-6f);
  EXPECT_NEAR(fill.color.color.b, 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(fill.color.color.a, 1);

  const RecipeShape given = ParseShape(
      R"({"type": "circle", "center": [20, 20], "radius": 10, "fill": "@skin", "shade": {"color": "@dark"}})");
  EXPECT_EQ(CelShadeFill(given, palette).color, ColorRef::Literal(*palette.Find("dark")));

  const RecipeShape gradient =
      ParseShape(R"({"type": "circle", "center": [20, 20], "radius": 10, "shade": "left",
      "fill": {"type": "linear", "from": [0, 0], "to": [0, 40], "stops": [[0, "@skin"], [1, "#ffffff", 0.5]]}})");
  // The gradient stays a gradient: its second stop is darkened but keeps its opacity. The "left"
  // shorthand sets no darken amount, so the default of 0.3 applies.
  const ShapeFill shaded = CelShadeFill(gradient, palette);
  ASSERT_EQ(shaded.stops.size(), 2u);
  EXPECT_EQ(shaded.stops[1].color, ColorRef::Literal(Darken(Color::White(), 0.3f)));
  EXPECT_FLOAT_EQ(shaded.stops[1].opacity, 0.5f);
}

}  // namespace
}  // namespace engine
