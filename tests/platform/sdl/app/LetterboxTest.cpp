/*
 * Checks two pieces of geometry: the 16:9 viewport that fits inside an output of a given size, and
 * the mapping of window or normalised pointer positions into that viewport. Table cases pin exact
 * rectangles and points, and a sweep over many sizes checks the rules the rectangle keeps. The
 * mapping tests rely on the same geometry, since their expected points are measured from the
 * viewport's corner, in output pixels.
 */
#include "platform/sdl/app/Letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <string>

namespace sdlbackend {
namespace {

using engine::IntRect;
using engine::IntSize;

struct LetterboxCase {
  const char* name;
  int width, height;
  IntRect expected;
  // Test names show the case name rather than raw bytes.
  friend void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }
};

class LetterboxViewportTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxViewportTest, FitsTheLargestCentredSixteenByNine) {
  const LetterboxCase& c = GetParam();
  EXPECT_EQ(LetterboxViewport(c.width, c.height), c.expected);
}

// The full side is kept and the other is rounded to nearest: 1000 wide gives 562.5, so 563 high,
// and 500 high gives 888.9, so 889 wide. Offsets round down: (1280 - 405) / 2 is 437.5 and becomes
// 437. A zero or negative side gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxViewportTest,
    ::testing::Values(LetterboxCase{"Exact720p", 1280, 720, {0, 0, 1280, 720}},
                      LetterboxCase{"Exact1080p", 1920, 1080, {0, 0, 1920, 1080}},
                      LetterboxCase{"UltraWideBarsLeftRight", 2560, 1080, {320, 0, 1920, 1080}},
                      LetterboxCase{"TallerBarsTopBottom", 1280, 1024, {0, 152, 1280, 720}},
                      LetterboxCase{"PortraitPhone", 720, 1280, {0, 437, 720, 405}},
                      LetterboxCase{"SquareRoundsHeight", 1000, 1000, {0, 218, 1000, 563}},
                      LetterboxCase{"OddWidthRoundsWidth", 1001, 500, {56, 0, 889, 500}},
                      LetterboxCase{"ZeroSize", 0, 0, {0, 0, 0, 0}},
                      LetterboxCase{"NegativeHeight", 800, -5, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<LetterboxCase>& info) { return std::string(info.param.name); });

TEST(LetterboxViewportTest, KeepsTheAspectWithinAPixelForManySizes) {
  for (int w = 1; w <= 400; w += 7) {
    for (int h = 1; h <= 400; h += 11) {
      const IntRect r = LetterboxViewport(w, h);
      ASSERT_TRUE(r.w == w || r.h == h) << w << "x" << h;
      ASSERT_LE(r.x + r.w, w);
      ASSERT_LE(r.y + r.h, h);
      // Centred: the bars differ by at most one pixel.
      ASSERT_LE(std::abs((w - r.x - r.w) - r.x), 1);
      ASSERT_LE(std::abs((h - r.y - r.h) - r.y), 1);
      // Rounding the height by half a pixel moves this difference by 8, and rounding the width by
      // 4.5, so 16 allows one whole pixel of height.
      ASSERT_NEAR(r.w * 9.0, r.h * 16.0, 16.0) << w << "x" << h;
    }
  }
}

struct MappingCase {
  const char* name;
  IntSize window, output;
  engine::Vector2 windowPoint;
  engine::Vector2 expected;
  // Test names show the case name rather than raw bytes.
  friend void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }
};

class PointerMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PointerMappingTest, MapsWindowCoordinatesIntoTheViewport) {
  const MappingCase& c = GetParam();
  const PointerMapping mapping = PointerMapping::ForWindow(c.window, c.output);
  const engine::Vector2 mapped = mapping.FromWindow(c.windowPoint.x, c.windowPoint.y);
  EXPECT_FLOAT_EQ(mapped.x, c.expected.x);
  EXPECT_FLOAT_EQ(mapped.y, c.expected.y);
  // Normalised positions (touch) land on the same pixel.
  const engine::Vector2 normalised =
      mapping.FromNormalized(c.windowPoint.x / static_cast<float>(c.window.width),
                             c.windowPoint.y / static_cast<float>(c.window.height));
  EXPECT_NEAR(normalised.x, c.expected.x, 1e-3);
  EXPECT_NEAR(normalised.y, c.expected.y, 1e-3);
}

// A point is scaled from window to output pixels, then the viewport's corner is subtracted. In
// HighDensityWithBars (320, 256) doubles to (640, 512), and the 152-pixel top bar leaves (640,
// 360). Points over a bar are not clamped: 300 - 320 gives -20.
INSTANTIATE_TEST_SUITE_P(
    Windows, PointerMappingTest,
    ::testing::Values(MappingCase{"Plain", {1280, 720}, {1280, 720}, {100, 200}, {100, 200}},
                      MappingCase{"BarsOnTop", {1280, 1024}, {1280, 1024}, {640, 152}, {640, 0}},
                      MappingCase{"BarsAtSides", {2560, 1080}, {2560, 1080}, {300, 50}, {-20, 50}},
                      MappingCase{"HighDensityDoublesPixels", {1280, 720}, {2560, 1440}, {10, 20}, {20, 40}},
                      MappingCase{"HighDensityWithBars", {640, 512}, {1280, 1024}, {320, 256}, {640, 360}}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdlbackend
