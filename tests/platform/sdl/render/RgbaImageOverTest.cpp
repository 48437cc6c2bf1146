/*
 * Tests drawing one RGBA image over another with straight alpha, first the arithmetic on single
 * pixels and then the clipping of a source that sticks out of the destination.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/sdl/render/RgbaImage.h"

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Blank supplies the size and the buffer, and each group of four bytes is then overwritten with
// the same pixel.
sdlbackend::RgbaImage Filled(int w, int h, Pixel p) {
  sdlbackend::RgbaImage image = sdlbackend::RgbaImage::Blank(w, h);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    for (int c = 0; c < 4; ++c)
      image.pixels[i + static_cast<std::size_t>(c)] = p[static_cast<std::size_t>(c)];
  }
  return image;
}

struct OverCase {
  std::string name;
  Pixel below;
  Pixel above;
  Pixel expected;  // worked out by hand from straight-alpha "over"
};

// Over nothing the source colour must survive: weighting it with the empty pixel's black would
// turn 200 into about 100. The tolerance of 1 covers rounding, since 128 / 255 is slightly more
// than a half.
TEST(RgbaImageOverTest, BlendsByStraightAlpha) {
  const OverCase cases[] = {
      {"opaque covers", {10, 20, 30, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
      {"transparent leaves", {10, 20, 30, 255}, {200, 100, 50, 0}, {10, 20, 30, 255}},
      {"onto nothing keeps the colour", {0, 0, 0, 0}, {200, 100, 50, 128}, {200, 100, 50, 128}},
      // a = 0.5: 0.5·200 + 0.5·0 = 100; alpha stays 255.
      {"half over opaque black", {0, 0, 0, 255}, {200, 100, 50, 255 / 2 + 1}, {100, 50, 25, 255}},
  };
  for (const OverCase& c : cases) {
    sdlbackend::RgbaImage image = Filled(1, 1, c.below);
    image.Over(Filled(1, 1, c.above), 0, 0);
    const Pixel got = image.At(0, 0);
    for (int ch = 0; ch < 4; ++ch) {
      EXPECT_NEAR(got[static_cast<std::size_t>(ch)], c.expected[static_cast<std::size_t>(ch)], 1)
          << c.name << ", channel " << ch;
    }
  }
}

TEST(RgbaImageOverTest, PartsOutsideTheImageAreCutOff) {
  sdlbackend::RgbaImage image = Filled(2, 2, {0, 0, 0, 255});
  image.Over(Filled(2, 2, {255, 255, 255, 255}), 1, -1);  // only its lower-left texel lands, at (1, 0)
  // The three other pixels must stay black, which would catch a wrapped column or a wrong row.
  EXPECT_EQ(image.At(1, 0), (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(image.At(0, 0), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(image.At(0, 1), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(image.At(1, 1), (Pixel{0, 0, 0, 255}));
}

}  // namespace
