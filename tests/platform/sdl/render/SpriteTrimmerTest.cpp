/*
 * Checks the three steps of trimming a sprite on small images made by hand. KeptRegion picks a
 * rectangle in canvas texels, Crop copies that rectangle out, and TrimmedPivot restates the pivot
 * relative to it so the sprite stays in place. Each step is called on its own with plain values,
 * so the tests need no device and share no state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/render/SpriteTrimmer.h"

namespace sdlbackend {
namespace {

using engine::IntRect;
using engine::SpriteTrim;

// A width x height transparent image with the listed pixels opaque.
RgbaImage WithDots(int width, int height, const std::vector<std::pair<int, int>>& dots) {
  // Blank pixels stay black and only their alpha is raised, so alpha alone decides what is kept.
  // Pixel (4, 4) in a row of 10 is number 44, and its alpha is byte 44 * 4 + 3 = 179.
  RgbaImage image = RgbaImage::Blank(width, height);
  for (const auto& [x, y] : dots)
    image.pixels[static_cast<std::size_t>(y * width + x) * 4 + 3] = 255;
  return image;
}

TEST(SpriteTrimmerRegion, KeepsWhatIsDrawnAndOneEmptyTexelAround) {
  struct Case {
    const char* what;
    RgbaImage image;
    SpriteTrim trim;
    IntRect kept;
  };
  // Dots at (2, 5) and (6, 1) span columns 2 to 6 and rows 1 to 5. One more texel on each side
  // gives columns 1 to 7 and rows 0 to 6, hence {1, 0, 7, 7}. At a canvas edge the ring is cut
  // off, so a corner dot keeps 2 x 2.
  const Case cases[] = {
      {"untrimmed keeps the canvas", WithDots(10, 8, {{4, 4}}), SpriteTrim::None, {0, 0, 10, 8}},
      {"one dot", WithDots(10, 8, {{4, 4}}), SpriteTrim::All, {3, 3, 3, 3}},
      {"two dots span a box", WithDots(10, 8, {{2, 5}, {6, 1}}), SpriteTrim::All, {1, 0, 7, 7}},
      {"rows keep every column", WithDots(10, 8, {{4, 4}}), SpriteTrim::Rows, {0, 3, 10, 3}},
      {"a dot on the corner keeps no ring outside", WithDots(10, 8, {{0, 0}}), SpriteTrim::All, {0, 0, 2, 2}},
      {"touching every edge keeps the canvas",
       WithDots(10, 8, {{0, 3}, {9, 3}, {5, 0}, {5, 7}}),
       SpriteTrim::All,
       {0, 0, 10, 8}},
      {"one texel in from the edges keeps the canvas",
       WithDots(10, 8, {{1, 1}, {8, 6}}),
       SpriteTrim::All,
       {0, 0, 10, 8}},
      {"nothing drawn keeps one texel", WithDots(10, 8, {}), SpriteTrim::All, {0, 0, 1, 1}},
      {"nothing drawn keeps one row", WithDots(10, 8, {}), SpriteTrim::Rows, {0, 0, 10, 1}},
  };
  for (const Case& c : cases) {
    const IntRect kept = KeptRegion(c.image, c.trim);
    EXPECT_EQ(kept, c.kept) << c.what << ": got " << kept.x << "," << kept.y << " " << kept.w << "x"
                            << kept.h;
  }
}

TEST(SpriteTrimmerRegion, FaintPixelsCountAsDrawn) {
  RgbaImage image = RgbaImage::Blank(10, 8);
  // Alpha 1 at (7, 2) is the faintest visible value and must still get its full 3 x 3 box.
  image.pixels[static_cast<std::size_t>(2 * 10 + 7) * 4 + 3] = 1;
  EXPECT_EQ(KeptRegion(image, SpriteTrim::All), (IntRect{6, 1, 3, 3}));
  // Colour under zero alpha is not drawn.
  RgbaImage colourOnly = RgbaImage::Blank(10, 8);
  colourOnly.pixels[0] = 255;
  EXPECT_EQ(KeptRegion(colourOnly, SpriteTrim::All), (IntRect{0, 0, 1, 1}));
}

TEST(SpriteTrimmerCrop, CopiesTheRegionRowByRow) {
  RgbaImage image = RgbaImage::Blank(4, 3);
  // The 48 bytes get the values 0 to 47, all different, so a wrong row, column or channel shows
  // up.
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = static_cast<std::uint8_t>(i);
  const RgbaImage crop = Crop(image, {1, 1, 2, 2});
  ASSERT_EQ(crop.width, 2);
  ASSERT_EQ(crop.height, 2);
  EXPECT_EQ(crop.At(0, 0), image.At(1, 1));
  EXPECT_EQ(crop.At(1, 0), image.At(2, 1));
  EXPECT_EQ(crop.At(0, 1), image.At(1, 2));
  EXPECT_EQ(crop.At(1, 1), image.At(2, 2));
}

TEST(SpriteTrimmerPivot, PointsAtTheSameCanvasPixel) {
  struct Case {
    engine::Vector2 pivot;
    engine::IntSize canvas;
    IntRect kept;
    engine::Vector2 expected;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {100, 50}, {0, 0, 100, 50}, {0.5f, 0.5f}},      // whole canvas
      {{0.5f, 1.0f}, {100, 50}, {0, 30, 100, 20}, {0.5f, 1.0f}},     // bottom centre, top cut off
      {{0.5f, 0.5f}, {100, 50}, {25, 0, 50, 50}, {0.5f, 0.5f}},      // centred cut
      {{0.0f, 0.0f}, {100, 50}, {20, 10, 40, 20}, {-0.5f, -0.5f}},   // pivot left outside
      {{0.5f, 0.1f}, {200, 100}, {0, 20, 200, 40}, {0.5f, -0.25f}},  // floor line above the kept rows
  };
  for (const Case& c : cases) {
    // The pivot goes to canvas texels, loses the kept corner and is divided by the kept size. For
    // the floor line: 0.1 * 100 = 10, 10 - 20 = -10, -10 / 40 = -0.25. Results outside 0 to 1 are
    // valid and must not be clamped.
    const engine::Vector2 got = TrimmedPivot(c.pivot, c.canvas, c.kept);
    EXPECT_FLOAT_EQ(got.x, c.expected.x);
    EXPECT_FLOAT_EQ(got.y, c.expected.y);
  }
}

}  // namespace
}  // namespace sdlbackend
