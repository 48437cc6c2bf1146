/*
 * Checks how sprite recipes are read from JSON, how their colour slots are resolved against a
 * palette, and how a shape's transform becomes a matrix. Small helpers turn JSON text into a
 * recipe, a single shape or an error message, and the tables feed them case by case. The error
 * tables compare the whole message, key path and spelling hint included, so rewording one means
 * updating them. Reading does not look slots up in a palette; a bad slot name only surfaces in
 * ResolveRecipe. Some tests load files from the content directory.
 */
#include "engine/render/SpriteRecipe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/render/RecipeBounds.h"
#include "engine/render/RecipeError.h"

namespace engine {
namespace {

const std::string kContent = VALDROME_TEST_CONTENT_DIR;

// Malformed JSON text throws the JSON library's own exception before the recipe reader runs, so
// ErrorOf does not catch it.
SpriteRecipe ParseRecipe(const std::string& json) {
  return ReadSpriteRecipe(nlohmann::json::parse(json));
}

// Returns a copy, as the recipe around it is a temporary. That recipe sets no default stroke, so
// what the shape holds comes from its own text or the reader's defaults.
RecipeShape ParseShape(const std::string& shape) {
  return ParseRecipe(R"({"canvas": [64, 64], "shapes": [)" + shape + "]}").shapes.at(0);
}

// Gives the message as a value, so tables can compare it. The marker for success matches no
// expected text, so input that is wrongly accepted shows up as a plain mismatch.
std::string ErrorOf(const std::string& json) {
  try {
    ParseRecipe(json);
  } catch (const RecipeError& error) {
    return error.what();
  }
  return "(no error)";
}

// The text is pasted into an array, so it may hold several shapes split by commas, and reported
// paths start at shapes[0].
std::string ShapeErrorOf(const std::string& shape) {
  return ErrorOf(R"({"canvas": [64, 64], "shapes": [)" + shape + "]}");
}

TEST(SpriteRecipeTest, ParsesEachShapeKind) {
  struct Case {
    const char* json;
    ShapeGeometry expected;
  };
  const Case cases[] = {
      {R"({"type": "path", "d": "M 0 0 L 4 0 L 0 4 Z"})",
       VectorPath().MoveTo({0, 0}).LineTo({4, 0}).LineTo({0, 4}).Close()},
      {R"({"type": "ellipse", "center": [10, 12], "radii": [4, 6]})", EllipseGeometry{{10, 12}, {4, 6}}},
      {R"({"type": "circle", "center": [3, 4], "radius": 2.5})", CircleGeometry{{3, 4}, 2.5f}},
      {R"({"type": "rect", "box": [1, 2, 30, 20], "cornerRadius": 5})", RectGeometry{{1, 2, 30, 20}, 5}},
      {R"({"type": "rect", "box": [1, 2, 30, 20]})", RectGeometry{{1, 2, 30, 20}, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const RecipeShape shape = ParseShape(c.json);
    // Variant equality also compares the kind, so a circle stored as an ellipse with equal radii
    // fails.
    EXPECT_EQ(shape.geometry, c.expected);
    EXPECT_EQ(ShapeTypeName(shape.geometry), nlohmann::json::parse(c.json)["type"].get<std::string>());
    // Unpainted by default.
    EXPECT_EQ(shape.fill.kind, FillKind::None);
    EXPECT_FALSE(shape.stroke.has_value());
  }
}

TEST(SpriteRecipeTest, ParsesEachFillForm) {
  ShapeFill linear;
  linear.kind = FillKind::Linear;
  linear.from = {0, 0};
  linear.to = {0, 10};
  // A stop is offset, colour and opacity; a short form without a third entry gets opacity 1.
  linear.stops = {{0, ColorRef::Slot("hair"), 1}, {1, ColorRef::Literal({0, 0, 0, 1}), 0.5f}};
  ShapeFill radial;
  radial.kind = FillKind::Radial;
  radial.center = {8, 8};
  radial.radius = 6;
  // With no focus in the JSON the reader puts it at the centre, hence the same point twice.
  radial.focus = {8, 8};
  radial.stops = {{0, ColorRef::Literal({1, 1, 1, 1}), 1},
                  {0.4f, ColorRef::Slot("ki"), 0.9f},
                  {1, ColorRef::Slot("ki"), 0}};
  // Starts from the radial fill and overrides what its JSON changes. The single stop at 0.25 shows
  // that stops need not cover 0..1.
  ShapeFill focused = radial;
  focused.focus = {6, 5};
  focused.stops = {{0.25f, ColorRef::Slot("ki"), 1}};

  struct Case {
    const char* fill;
    ShapeFill expected;
  };
  // Colours accept six or eight hex digits with alpha last: #ff000000 is red with alpha 0, not
  // opaque black.
  const Case cases[] = {
      {R"("#ff0000")", ShapeFill::Solid(ColorRef::Literal({1, 0, 0, 1}))},
      {R"("#ff000000")", ShapeFill::Solid(ColorRef::Literal({1, 0, 0, 0}))},
      {R"("@skin")", ShapeFill::Solid(ColorRef::Slot("skin"))},
      {R"("none")", ShapeFill{}},
      {R"({"type": "linear", "from": [0, 0], "to": [0, 10],
           "stops": [[0, "@hair"], {"at": 1, "color": "#000000", "opacity": 0.5}]})",
       linear},
      {R"({"type": "radial", "center": [8, 8], "radius": 6,
           "stops": [[0, "#ffffff"], [0.4, "@ki", 0.9], [1, "@ki", 0]]})",
       radial},
      {R"({"type": "radial", "center": [8, 8], "radius": 6, "focus": [6, 5], "stops": [{"at": 0.25, "color": "@ki"}]})",
       focused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    EXPECT_EQ(ParseShape(std::string(R"({"type": "circle", "center": [8, 8], "radius": 6, "fill": )") +
                         c.fill + "}")
                  .fill,
              c.expected);
  }
}

TEST(SpriteRecipeTest, ParsesStrokeOpacityTransformAndShade) {
  const RecipeShape shape = ParseShape(R"({
    "type": "ellipse", "name": "cheek", "center": [20, 20], "radii": [5, 3], "fill": "@skin",
    "stroke": {"color": "@outline", "width": 3, "join": "bevel", "cap": "square", "miterLimit": 4},
    "opacity": 0.5,
    "transform": {"translate": [1, 2], "rotate": 30, "scale": [2, -1], "origin": [20, 20]},
    "shade": {"angle": 45, "coverage": 0.5, "darken": 0.2, "color": "#102030"}})");
  EXPECT_EQ(shape.name, "cheek");
  ASSERT_TRUE(shape.stroke.has_value());
  // The initialiser follows member order: colour, width, join, cap, miter limit. The outer
  // brackets are needed because the macro would otherwise split its arguments at the commas inside
  // the braces.
  EXPECT_EQ(*shape.stroke, (ShapeStroke{ColorRef::Slot("outline"), 3, LineJoin::Bevel, LineCap::Square, 4}));
  EXPECT_FLOAT_EQ(shape.opacity, 0.5f);
  // In order: translate, degrees, scale, origin. A negative scale is accepted as a flip, whereas
  // zero is refused.
  EXPECT_EQ(shape.transform, (ShapeTransform{{1, 2}, 30, {2, -1}, {20, 20}}));
  ASSERT_TRUE(shape.shade.has_value());
  EXPECT_FLOAT_EQ(shape.shade->angleDegrees, 45);
  EXPECT_FLOAT_EQ(shape.shade->coverage, 0.5f);
  EXPECT_FLOAT_EQ(shape.shade->darken, 0.2f);
  EXPECT_EQ(shape.shade->color, ParseColorRef("#102030"));

  // A single number scales both axes; stroke join and cap default to round.
  const RecipeShape uniform = ParseShape(
      R"({"type": "circle", "center": [0, 0], "radius": 1, "stroke": {"color": "#000000"}, "transform": {"scale": 3}})");
  EXPECT_EQ(uniform.transform.scale, Vector2(3, 3));
  EXPECT_EQ(uniform.stroke->join, LineJoin::Round);
  EXPECT_EQ(uniform.stroke->cap, LineCap::Round);
}

// Angles grow clockwise with y pointing down, so 90 is the bottom and 270 the top. The loop adds
// the quotes that make each side a JSON string.
TEST(SpriteRecipeTest, ShadeShorthandNamesASide) {
  const std::pair<const char*, float> cases[] = {{"right", 0}, {"bottom", 90}, {"left", 180}, {"top", 270}};
  for (const auto& [side, angle] : cases) {
    const RecipeShape shape = ParseShape(
        std::string(R"({"type": "circle", "center": [8, 8], "radius": 6, "fill": "@skin", "shade": ")") +
        side + "\"}");
    EXPECT_FLOAT_EQ(shape.shade->angleDegrees, angle) << side;
  }
}

// A shape's stroke has three forms: left out it takes the recipe's default, "none" removes it, and
// an object replaces it, so the third shape's width of 1 wins over the default's 2.
TEST(SpriteRecipeTest, DefaultStrokeAppliesUnlessAShapeSaysOtherwise) {
  const SpriteRecipe recipe = ParseRecipe(R"({
    "canvas": [32, 16], "pivot": [0.25, 1], "pixelsPerUnit": 2.5,
    "defaultStroke": {"color": "@outline", "width": 2},
    "shapes": [
      {"type": "circle", "center": [8, 8], "radius": 4, "fill": "@skin"},
      {"type": "circle", "center": [8, 8], "radius": 4, "fill": "@skin", "stroke": "none"},
      {"type": "circle", "center": [8, 8], "radius": 4, "stroke": {"color": "#ffffff", "width": 1}}]})");
  EXPECT_EQ(recipe.canvas, (IntSize{32, 16}));
  EXPECT_EQ(recipe.pivot, Vector2(0.25f, 1));
  EXPECT_FLOAT_EQ(recipe.pixelsPerUnit, 2.5f);
  ASSERT_EQ(recipe.shapes.size(), 3u);
  EXPECT_EQ(recipe.shapes[0].stroke, recipe.defaultStroke);
  EXPECT_FALSE(recipe.shapes[1].stroke.has_value());
  EXPECT_EQ(recipe.shapes[2].stroke->width, 1);

  // Without these keys the pivot is the middle of the canvas and the scale is one pixel per unit.
  const SpriteRecipe plain =
      ParseRecipe(R"({"canvas": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 2}]})");
  EXPECT_EQ(plain.pivot, Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(plain.pixelsPerUnit, 1);
}

// Some inputs hold two mistakes, and the expected text fixes which one is reported. Canvas comes
// before the empty shape list, and so do pivot, pixelsPerUnit and defaultStroke. A misspelt
// "shapes" is named as an unknown key rather than as missing, which is what allows the hint.
TEST(SpriteRecipeTest, RecipeErrorsNameTheKeyPath) {
  struct Case {
    const char* json;
    const char* what;
  };
  // Top-level keys have no prefix, and a problem with the root itself is reported with no path at
  // all.
  const Case cases[] = {
      {R"({"shapes": []})", "canvas: missing"},
      {R"({"canvas": [0, 5], "shapes": []})", "canvas[0]: expected a whole number of pixels 1..65536, got 0"},
      {R"({"canvas": [10.5, 5], "shapes": []})",
       "canvas[0]: expected a whole number of pixels 1..65536, got 10.5"},
      {R"({"canvas": 64, "shapes": []})", "canvas: expected [width, height], got 64"},
      {R"({"canvas": [64, 64], "pivot": [32, 60], "shapes": []})",
       "pivot: the pivot is a fraction 0..1 of the canvas, got [32,60]"},
      {R"({"canvas": [64, 64], "pixelsPerUnit": 0, "shapes": []})", "pixelsPerUnit: must be positive, got 0"},
      {R"({"canvas": [64, 64], "shape": []})", "unknown key 'shape' (did you mean 'shapes'?)"},
      {R"({"canvas": [64, 64], "shapes": []})", "shapes: a recipe needs at least one shape"},
      {R"({"canvas": [64, 64], "shapes": {}})", "shapes: expected an array, got an object {}"},
      {R"({"canvas": [64, 64], "defaultStroke": {"color": "@outline", "width": "2"}, "shapes": []})",
       "defaultStroke.width: expected a number, got a string \"2\""},
      {"[1, 2]", "expected an object, got an array [1,2]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.json), c.what) << c.json;
  }
}

// Paths follow the way the JSON was written: a colour in a stop array is stops[0][1], in a stop
// object stops[0].color.
TEST(SpriteRecipeTest, ShapeErrorsNameTheKeyPath) {
  struct Case {
    const char* shape;
    const char* what;
  };
  // A typo such as "radus" is reported ahead of the missing radius, so the hint is seen. Path
  // positions count from 1: "M 1 1 L 2" has 9 characters, and the missing number is expected at
  // character 10. The corner limit is half the smaller side, so a 10x20 box allows 5 and refuses
  // 6. Hints appear for near misses; 'conic' and 'up' get the list of choices alone.
  const Case cases[] = {
      {R"({"center": [1, 1], "radius": 1})", "shapes[0].type: missing"},
      {R"({"type": "elipse"})",
       "shapes[0].type: unknown shape type 'elipse' (did you mean 'ellipse'?) (use path, ellipse, circle or "
       "rect)"},
      {R"({"type": "circle", "center": [1, 1], "radus": 4})",
       "shapes[0]: unknown key 'radus' (did you mean 'radius'?)"},
      {R"({"type": "circle", "center": [1, 1], "radius": -1})", "shapes[0].radius: must be positive, got -1"},
      {R"({"type": "circle", "center": [1], "radius": 1})",
       "shapes[0].center: expected [x, y], got an array [1]"},
      {R"({"type": "circle", "center": [1, "2"], "radius": 1})",
       "shapes[0].center[1]: expected a number, got a string \"2\""},
      {R"({"type": "ellipse", "center": [1, 1], "radii": [0, 2]})",
       "shapes[0].radii: radii must be positive"},
      {R"({"type": "rect", "box": [0, 0, 10, 20], "cornerRadius": 6})",
       "shapes[0].cornerRadius: 6 is outside 0..5 (half the box's smaller side)"},
      {R"({"type": "rect", "box": [0, 0, 10]})",
       "shapes[0].box: expected [x, y, width, height], got [0,0,10]"},
      {R"({"type": "rect", "box": [0, 0, 10, 0]})", "shapes[0].box[3]: must be positive, got 0"},
      {R"({"type": "path", "d": "M 1 1"})", "shapes[0].d: the path has no line or curve"},
      {R"({"type": "path", "d": "M 1 1 L 2"})", "shapes[0].d: expected a number at character 10"},
      {R"({"type": "path"})", "shapes[0].d: missing"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "fill": "#12"})",
       "shapes[0].fill: '#12' is not a colour (use #rrggbb, #rrggbbaa or @slot)"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "fill": 5})",
       "shapes[0].fill: expected a colour, a gradient or \"none\", got 5"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "fill": {"type": "conic", "stops": []}})",
       "shapes[0].fill.type: unknown gradient type 'conic' (use linear or radial)"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1,
           "fill": {"type": "linear", "from": [0, 0], "to": [0, 1], "stops": [[0.5, "@ki"], [0.2, "@ki"]]}})",
       "shapes[0].fill.stops[1]: offset 0.2 comes before the previous stop's 0.5"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1,
           "fill": {"type": "linear", "from": [0, 0], "to": [0, 1], "stops": [[0, "hair"]]}})",
       "shapes[0].fill.stops[0][1]: 'hair' is not a colour (use #rrggbb, #rrggbbaa or @slot)"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1,
           "fill": {"type": "linear", "from": [0, 0], "to": [0, 1], "stops": [{"at": 0}]}})",
       "shapes[0].fill.stops[0].color: missing"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1,
           "fill": {"type": "linear", "from": [0, 0], "to": [0, 1], "stops": []}})",
       "shapes[0].fill.stops: a gradient needs at least one stop"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1,
           "fill": {"type": "linear", "from": [2, 2], "to": [2, 2], "stops": [[0, "@ki"]]}})",
       "shapes[0].fill.to: the gradient's from and to are the same point"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1,
           "fill": {"type": "radial", "center": [0, 0], "radius": 1, "to": [1, 1], "stops": [[0, "@ki"]]}})",
       "shapes[0].fill: unknown key 'to'"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "stroke": {"color": "@outline", "join": "mitre"}})",
       "shapes[0].stroke.join: unknown join 'mitre' (did you mean 'miter'?) (use round, miter or bevel)"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "stroke": {"width": 2}})",
       "shapes[0].stroke.color: missing"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "stroke": "@outline"})",
       "shapes[0].stroke: expected a stroke object or \"none\", got \"@outline\""},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "opacity": 1.5})",
       "shapes[0].opacity: 1.5 is outside 0..1"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "transform": {"scale": [1, 0]}})",
       "shapes[0].transform.scale: a zero scale hides the shape"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "transform": {"rotat": 5}})",
       "shapes[0].transform: unknown key 'rotat' (did you mean 'rotate'?)"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "shade": "left"})",
       "shapes[0].shade: shading needs a fill"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "fill": "@skin", "shade": "up"})",
       "shapes[0].shade: unknown shade side 'up' (use right, bottom, left or top)"},
      {R"({"type": "circle", "center": [1, 1], "radius": 1, "fill": "@skin", "shade": {"coverage": 2}})",
       "shapes[0].shade.coverage: 2 is outside 0..1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShapeErrorOf(c.shape), c.what) << c.shape;
  }
  // The index points at the offending shape.
  EXPECT_EQ(ShapeErrorOf(
                R"({"type": "circle", "center": [1, 1], "radius": 1}, {"type": "circle", "center": [1, 1]})"),
            "shapes[1].radius: missing");
}

// The exception keeps file, key path and problem apart, and what() joins them with colons. The
// file name is searched for rather than compared, as the content directory depends on the build.
TEST(SpriteRecipeTest, FileErrorsNameTheFile) {
  try {
    LoadSpriteRecipeFile(kContent + "/Art/Broken.json");
    // FAIL returns from the test rather than throwing, so the catch below does not swallow it.
    FAIL() << "loaded a broken recipe";
  } catch (const RecipeError& error) {
    EXPECT_NE(error.File().find("Art/Broken.json"), std::string::npos);
    EXPECT_EQ(error.KeyPath(), "shapes[1]");
    EXPECT_EQ(error.Problem(), "unknown key 'radus' (did you mean 'radius'?)");
    EXPECT_NE(std::string(error.what()).find("Broken.json: shapes[1]: unknown key"), std::string::npos);
  }
}

TEST(SpriteRecipeTest, ResolveReplacesEverySlot) {
  const Palette palette = LoadPaletteFile(kContent + "/Art/Palette.json");
  for (const char* name : {"Head", "Fist", "AuraPuff"}) {
    SCOPED_TRACE(name);
    const SpriteRecipe recipe = LoadSpriteRecipeFile(kContent + "/Art/" + name + ".json");
    // Resolving returns a new recipe and leaves the source as it was, which the checks on the
    // source below rely on.
    const SpriteRecipe resolved = ResolveRecipe(recipe, palette);
    EXPECT_TRUE(UsedPaletteSlots(resolved).empty());
    // Keeps the check above from passing for nothing: the source must use slots for resolving to
    // remove them.
    EXPECT_FALSE(UsedPaletteSlots(recipe).empty());
    // Fatal because the loop indexes both lists together.
    ASSERT_EQ(resolved.shapes.size(), recipe.shapes.size());
    // Geometry is untouched.
    for (std::size_t i = 0; i < recipe.shapes.size(); ++i) {
      EXPECT_EQ(resolved.shapes[i].geometry, recipe.shapes[i].geometry);
    }
  }
  const SpriteRecipe head = LoadSpriteRecipeFile(kContent + "/Art/Head.json");
  // The set is sorted and free of repeats, so the order of shapes in Head.json does not matter
  // here, but adding or dropping a slot does.
  EXPECT_EQ(UsedPaletteSlots(head),
            (std::set<std::string>{"eyes", "hair", "outfit_trim", "outline", "skin"}));
  const SpriteRecipe resolved = ResolveRecipe(head, palette);
  // Depends on Head.json filling shapes[1] with @skin and shapes[2] with @hair.
  EXPECT_EQ(resolved.shapes[1].fill.color, ColorRef::Literal(*palette.Find("skin")));
  EXPECT_EQ(resolved.shapes[2].fill.color, ColorRef::Literal(*palette.Find("hair")));
}

// An unknown slot is an error at its point of use, with the path down to the gradient stop or
// shade colour. A hint needs a similar name in the palette: 'hiar' suggests 'hair', while 'glow'
// has no near match.
TEST(SpriteRecipeTest, ResolveErrorsNameWhereTheSlotIsUsed) {
  struct Case {
    const char* shapes;
    const char* what;
  };
  const Case cases[] = {
      {R"({"type": "circle", "center": [4, 4], "radius": 2, "fill": "@skin"},
          {"type": "circle", "center": [4, 4], "radius": 2, "fill": "@hiar"})",
       "shapes[1].fill: unknown palette slot 'hiar' (did you mean 'hair'?)"},
      {R"({"type": "circle", "center": [4, 4], "radius": 2,
           "fill": {"type": "radial", "center": [4, 4], "radius": 2, "stops": [[0, "@skin"], [1, "@glow"]]}})",
       "shapes[0].fill.stops[1]: unknown palette slot 'glow'"},
      {R"({"type": "circle", "center": [4, 4], "radius": 2, "stroke": {"color": "@outlin"}})",
       "shapes[0].stroke.color: unknown palette slot 'outlin' (did you mean 'outline'?)"},
      {R"({"type": "circle", "center": [4, 4], "radius": 2, "fill": "@skin", "shade": {"color": "@shadow"}})",
       "shapes[0].shade.color: unknown palette slot 'shadow'"},
  };
  const Palette palette = {{"skin", Color{}}, {"hair", Color{}}, {"outline", Color{}}};
  for (const Case& c : cases) {
    // Parsed outside the try block: an unknown slot must pass the reader, so an error here is not
    // the one under test.
    const SpriteRecipe recipe =
        ParseRecipe(std::string(R"({"canvas": [8, 8], "shapes": [)") + c.shapes + "]}");
    try {
      ResolveRecipe(recipe, palette);
      // Non-fatal, so the remaining cases still run; the check after the loop can use FAIL, as
      // nothing follows it.
      ADD_FAILURE() << c.shapes;
    } catch (const RecipeError& error) {
      EXPECT_STREQ(error.what(), c.what);
    }
  }
  // A bad default stroke is reported where it is written, not on the shapes that inherit it.
  const SpriteRecipe inherited = ParseRecipe(R"({"canvas": [8, 8], "defaultStroke": {"color": "@ink"},
      "shapes": [{"type": "circle", "center": [4, 4], "radius": 2}]})");
  try {
    ResolveRecipe(inherited, palette);
    FAIL() << "resolved a missing slot";
  } catch (const RecipeError& error) {
    EXPECT_STREQ(error.what(), "defaultStroke.color: unknown palette slot 'ink'");
  }
}

// Points are taken relative to the origin, scaled, rotated, then moved back and translated. For
// (6,5): (1,0) scales to (2,0), turns to (0,2), and adding (5,5) and (10,0) gives (15,7). Rotating
// first would give (15,6), so the uneven scale pins the order.
TEST(SpriteRecipeTest, TransformMatrixScalesAndRotatesAboutTheOrigin) {
  const ShapeTransform transform{{10, 0}, 90, {2, 1}, {5, 5}};
  struct Case {
    Vector2 in, out;
  };
  // Clockwise on screen: +x turns to +y.
  const Case cases[] = {{{5, 5}, {15, 5}}, {{6, 5}, {15, 7}}, {{5, 6}, {14, 5}}};
  const Affine2 m = transform.Matrix();
  for (const Case& c : cases) {
    const Vector2 out = m.Apply(c.in);
    // The tolerance absorbs rounding in the sine and cosine of 90 degrees.
    EXPECT_NEAR(out.x, c.out.x, 1e-5f);
    EXPECT_NEAR(out.y, c.out.y, 1e-5f);
  }
  EXPECT_TRUE(ShapeTransform{}.IsIdentity());
  EXPECT_FALSE(transform.IsIdentity());
}

}  // namespace
}  // namespace engine
