/*
 * Renders small JSON sprite recipes to RGBA images and probes single pixels. A recipe is parsed,
 * read into the engine's form and rasterised with a palette that resolves names starting with "@".
 * Separate tests cover the error for an unknown palette slot, the conversion from premultiplied to
 * straight alpha, the colour given to transparent edge pixels, and a recipe loaded from the test
 * content.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "TestNames.h"
#include "engine/render/RecipeError.h"
#include "engine/render/SpriteRecipe.h"
#include "platform/sdl/render/RecipeRasterizer.h"

namespace sdlbackend::testing {
namespace {

// The kSkin and kOutline constants below are these floats as rounded bytes, for example 0.94 * 255
// = 239.7, which gives 240. Change a colour here and its constant has to follow.
const engine::Palette kPalette = {
    {"skin", {0.94f, 0.77f, 0.6f, 1}}, {"outline", {0.07f, 0.05f, 0.09f, 1}}, {"ki", {0.35f, 0.82f, 1, 1}}};

// Takes the same route as a recipe file but from a string. Errors are left to propagate, which the
// missing slot test relies on.
RgbaImage Rasterize(const std::string& json) {
  return RasterizeRecipe(engine::ReadSpriteRecipe(nlohmann::json::parse(json)), kPalette);
}

// One pixel to look at, with the largest difference allowed in each channel. An expected alpha of
// 0 means that only the alpha is compared.
struct Probe {
  int x, y;
  Rgba expected;
  int tolerance;
};

struct RasterCase {
  const char* name;
  const char* recipe;
  std::vector<Probe> probes;
};
void PrintTo(const RasterCase& c, std::ostream* os) {
  *os << c.name;
}

class RasterTest : public ::testing::TestWithParam<RasterCase> {};

TEST_P(RasterTest, PaintsWhatTheRecipeSays) {
  const RasterCase& c = GetParam();
  const RgbaImage image = Rasterize(c.recipe);
  // The size is fixed here, so each recipe in the table needs a 40 x 40 canvas.
  ASSERT_EQ(image.width, 40);
  ASSERT_EQ(image.height, 40);
  for (const Probe& p : c.probes) {
    const Rgba got = PixelAt(image, p.x, p.y);
    // An exact colour match would fail near edges, because transparent pixels there take on the
    // colour of their painted neighbours.
    if (p.expected[3] == 0) {
      EXPECT_EQ(got[3], 0) << c.name << " at " << p.x << ","
                           << p.y;  // colour of empty pixels does not matter
    } else {
      EXPECT_TRUE(Near(got, p.expected, p.tolerance)) << c.name << " at " << p.x << "," << p.y;
    }
  }
}

const Rgba kSkin = {240, 196, 153, 255};
const Rgba kOutline = {18, 13, 23, 255};
const Rgba kClear = {0, 0, 0, 0};

// Pixels are sampled at their centres, so the linear gradient at x = 0 is 0.5 / 40 = 0.0125 along
// and red is about 252. In the radial case (20, 30) lies 10.5 from the centre, or 0.526 of the
// radius, leaving alpha 0.474 * 255 = 121. Opacity applies to the finished shape: painting fill
// and stroke at half alpha each would give about 191 where they overlap at (1, 1), not 128. The
// turned bar spans x 18 to 22 after rotation and 28 to 32 after the move.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterTest,
    ::testing::Values(
        RasterCase{
            "circle",
            R"({"canvas": [40, 40], "shapes": [{"type": "circle", "center": [20, 20], "radius": 10, "fill": "@skin"}]})",
            {{20, 20, kSkin, 1}, {20, 12, kSkin, 1}, {2, 2, kClear, 0}, {20, 32, kClear, 0}}},
        RasterCase{
            "ellipse",
            R"({"canvas": [40, 40], "shapes": [{"type": "ellipse", "center": [20, 20], "radii": [18, 5], "fill": "#ff0000"}]})",
            {{4, 20, {255, 0, 0, 255}, 1}, {20, 12, kClear, 0}}},
        RasterCase{
            "rounded rect corner stays empty",
            R"({"canvas": [40, 40], "shapes": [{"type": "rect", "box": [0, 0, 40, 40], "cornerRadius": 12, "fill": "#00ff00"}]})",
            {{0, 0, kClear, 0}, {20, 0, {0, 255, 0, 255}, 1}, {39, 39, kClear, 0}}},
        RasterCase{
            "path triangle",
            R"({"canvas": [40, 40], "shapes": [{"type": "path", "d": "M 0 0 L 40 0 L 0 40 Z", "fill": "#0000ff"}]})",
            {{5, 5, {0, 0, 255, 255}, 1}, {35, 35, kClear, 0}}},
        RasterCase{
            "quadratic curve bulges",
            R"({"canvas": [40, 40], "shapes": [{"type": "path", "d": "M 0 20 Q 20 -20 40 20 Z", "fill": "#0000ff"}]})",
            {{20, 8, {0, 0, 255, 255}, 1}, {20, 30, kClear, 0}}},
        RasterCase{
            "outline over fill",
            R"({"canvas": [40, 40], "shapes": [{"type": "circle", "center": [20, 20], "radius": 12, "fill": "@skin",
                       "stroke": {"color": "@outline", "width": 4}}]})",
            {{20, 8, kOutline, 2}, {20, 20, kSkin, 1}, {20, 3, kClear, 0}}},
        RasterCase{"miter join reaches the corner",
                   R"({"canvas": [40, 40], "shapes": [{"type": "path", "d": "M 8 30 L 8 8 L 30 8",
                       "stroke": {"color": "#ffffff", "width": 6, "join": "miter", "cap": "butt"}}]})",
                   {{6, 6, {255, 255, 255, 255}, 1}}},
        RasterCase{"bevel join cuts the corner",
                   R"({"canvas": [40, 40], "shapes": [{"type": "path", "d": "M 8 30 L 8 8 L 30 8",
                       "stroke": {"color": "#ffffff", "width": 6, "join": "bevel", "cap": "butt"}}]})",
                   {{5, 5, kClear, 0}, {8, 20, {255, 255, 255, 255}, 1}}},
        RasterCase{
            "linear gradient",
            R"({"canvas": [40, 40], "shapes": [{"type": "rect", "box": [0, 0, 40, 40], "fill": {"type": "linear",
                       "from": [0, 0], "to": [40, 0], "stops": [[0, "#ff0000"], [1, "#0000ff"]]}}]})",
            {{0, 20, {252, 0, 3, 255}, 4}, {39, 20, {3, 0, 252, 255}, 4}, {20, 20, {125, 0, 130, 255}, 5}}},
        RasterCase{
            "radial gradient with palette stop and fading edge",
            R"({"canvas": [40, 40], "shapes": [{"type": "circle", "center": [20, 20], "radius": 20, "fill": {"type": "radial",
                       "center": [20, 20], "radius": 20, "stops": [[0, "#ffffff"], [1, "@ki", 0]]}}]})",
            {{20, 20, {249, 253, 255, 246}, 3}, {20, 30, {168, 231, 255, 121}, 4}}},
        RasterCase{
            "opacity keeps the colour and lowers alpha",
            R"({"canvas": [40, 40], "shapes": [{"type": "rect", "box": [0, 0, 40, 40], "fill": "#ff8000",
                       "stroke": {"color": "#ff8000", "width": 6}, "opacity": 0.5}]})",
            {{20, 20, {255, 128, 0, 128}, 2}, {1, 1, {255, 128, 0, 128}, 2}}},
        RasterCase{
            "transform moves and turns",
            R"({"canvas": [40, 40], "shapes": [{"type": "rect", "box": [0, 18, 40, 4], "fill": "#ffffff",
                       "transform": {"rotate": 90, "origin": [20, 20], "translate": [10, 0]}}]})",
            {{30, 5, {255, 255, 255, 255}, 1},
             {30, 35, {255, 255, 255, 255}, 1},
             {20, 20, kClear, 0},
             {5, 20, kClear, 0}}},
        RasterCase{
            "cel shade darkens one side",
            R"({"canvas": [40, 40], "shapes": [{"type": "rect", "box": [0, 0, 40, 40], "fill": "#c8c8c8",
                       "shade": {"angle": 0, "coverage": 0.25, "darken": 0.5}}]})",
            {{5, 20, {200, 200, 200, 255}, 1}, {36, 20, {100, 100, 100, 255}, 1}}},
        RasterCase{
            "cel shade own colour stays inside the outline",
            R"({"canvas": [40, 40], "shapes": [{"type": "circle", "center": [20, 20], "radius": 10, "fill": "#ffffff",
                       "shade": {"angle": 90, "coverage": 0.5, "color": "#000080"}}]})",
            {{20, 14, {255, 255, 255, 255}, 1}, {20, 27, {0, 0, 128, 255}, 1}, {20, 34, kClear, 0}}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in test names, so the spaces of
      // the readable case names are replaced. Names must still differ afterwards.
      std::string name = info.param.name;
      for (char& ch : name)
        ch = ch == ' ' ? '_' : ch;
      return name;
    });

TEST(RecipeRasterizer, MissingPaletteSlotNamesTheKeyPath) {
  try {
    Rasterize(
        R"({"canvas": [8, 8], "shapes": [{"type": "circle", "center": [4, 4], "radius": 3, "fill": "@hiar"}]})");
    // Reached only when no exception was thrown, so a silently accepted slot fails the test.
    FAIL() << "expected a RecipeError";
  } catch (const engine::RecipeError& error) {
    // The path has to lead to the exact key in the recipe, array index included, and the message
    // has to quote the slot that was asked for.
    EXPECT_EQ(error.KeyPath(), "shapes[0].fill");
    EXPECT_NE(std::string(error.what()).find("hiar"), std::string::npos);
  }
}

// Straight colour is the stored channel * 255 / alpha, rounded. For 0x80400000 red is 64 * 255 /
// 128 = 127.5, giving 128. With alpha 0 there is nothing to divide by, and the expected result is
// zero in each channel.
struct UnpremultiplyCase {
  std::uint32_t argb;  // premultiplied, as Cairo stores it
  Rgba straight;
};
void PrintTo(const UnpremultiplyCase& c, std::ostream* os) {
  *os << "argb " << std::hex << c.argb << std::dec;
}

class UnpremultiplyTest : public ::testing::TestWithParam<UnpremultiplyCase> {};

TEST_P(UnpremultiplyTest, GivesStraightAlpha) {
  const std::uint32_t pixel = GetParam().argb;
  // Cairo's ARGB32 pixel is a native-endian 32-bit word, so the address of an integer has the
  // right layout on any host. The image is one pixel wide and high with rows of 4 bytes.
  const RgbaImage image = FromPremultipliedArgb(reinterpret_cast<const unsigned char*>(&pixel), 1, 1, 4);
  EXPECT_TRUE(Near(PixelAt(image, 0, 0), GetParam().straight, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnpremultiplyTest,
                         ::testing::Values(UnpremultiplyCase{0xFF102030u, {0x10, 0x20, 0x30, 255}},
                                           UnpremultiplyCase{0x80400000u, {128, 0, 0, 128}},
                                           UnpremultiplyCase{0x40404040u, {255, 255, 255, 64}},
                                           UnpremultiplyCase{0x00000000u, {0, 0, 0, 0}},
                                           UnpremultiplyCase{0x01010000u, {255, 0, 0, 1}}),
                         [](const ::testing::TestParamInfo<UnpremultiplyCase>& info) {
                           // Eight padded hex digits give each pixel value a name of its own.
                           return testnames::TestName(fmt::format("argb_{:08X}", info.param.argb));
                         });

TEST(RecipeRasterizer, TransparentEdgePixelsTakeTheirNeighboursColour) {
  // The rectangle covers x 10 to 29, so x = 9 is the first empty column beside it. Colour without
  // alpha there keeps filtered sampling from pulling in black at the edge.
  const RgbaImage image = Rasterize(
      R"({"canvas": [40, 40], "shapes": [{"type": "rect", "box": [10, 10, 20, 20], "fill": "#ff4000"}]})");
  EXPECT_TRUE(Near(PixelAt(image, 9, 20), {255, 64, 0, 0}, 0));  // bled colour, still transparent
  EXPECT_TRUE(Near(PixelAt(image, 2, 2), kClear, 0));            // far away stays black
}

TEST(RecipeRasterizer, BakesTheTestHeadWithItsPalette) {
  // The palette must hold the slots "eyes" and "skin", because the results of Find are
  // dereferenced below. The size and the probed positions are tied to Head.json and change with
  // it.
  const engine::Palette palette = engine::LoadPaletteFile(VALDROME_TEST_CONTENT_DIR "/Art/Palette.json");
  const RgbaImage image =
      RasterizeRecipe(engine::LoadSpriteRecipeFile(VALDROME_TEST_CONTENT_DIR "/Art/Head.json"), palette);
  ASSERT_EQ(image.width, 72);
  ASSERT_EQ(image.height, 80);
  EXPECT_TRUE(Near(PixelAt(image, 31, 47), ToRgba(*palette.Find("eyes")), 2));  // left eye
  EXPECT_TRUE(Near(PixelAt(image, 1, 1), kClear, 0));
  const Rgba skin = ToRgba(*palette.Find("skin"));
  EXPECT_TRUE(Near(PixelAt(image, 36, 52), skin, 2));  // lit cheek below the eyes
}

}  // namespace
}  // namespace sdlbackend::testing
