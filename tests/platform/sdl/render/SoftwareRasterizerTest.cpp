/*
 * Tests a triangle rasterizer that draws into memory, from the arithmetic on one pixel up to whole
 * scenes. The blend and kernel tests call the functions in the raster namespace directly and
 * compare them with a plain one-pixel calculation. The later tests go through the fixture, which
 * owns a 64 by 64 framebuffer, draws with RasterizeTriangles and inspects single pixels or a count
 * of all pixel values. Expected pictures come from simple rules, from a slow reference triangle or
 * from a second way of drawing the same scene. The framebuffer keeps its content between draws, so
 * scenes that must not mix clear it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/render/CpuFramebuffer.h"
#include "platform/sdl/render/CpuTexture.h"
#include "platform/sdl/render/RasterSpans.h"
#include "platform/sdl/render/SoftwareRasterizer.h"

namespace sdlbackend {
namespace {

using engine::BlendMode;
using engine::IntRect;

constexpr int kSide = 64;
// The background is opaque black, so coverage tests can tell an untouched pixel by comparing the
// whole value.
constexpr std::uint32_t kBlack = PackRgba(0, 0, 0, 255);
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Red sits in the lowest byte and alpha in the highest. Plain ints make googletest print numbers
// and allow differences that go below zero.
std::array<int, 4> Channels(std::uint32_t pixel) {
  return {static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>(pixel >> 24)};
}

class SoftwareRasterizerTest : public ::testing::Test {
 protected:
  SoftwareRasterizerTest() : framebuffer_({kSide, kSide}) { framebuffer_.Clear(kBlack); }

  // The row length passed along is kSide, in pixels, and the default clip is the whole
  // framebuffer.
  RasterTarget Target(IntRect clip = {0, 0, kSide, kSide}) { return {framebuffer_.pixels(), kSide, clip}; }

  void Draw(const std::vector<RasterVertex>& vertices, const std::vector<int>& indices,
            BlendMode blend = BlendMode::Normal, const CpuTexture* texture = nullptr,
            IntRect clip = {0, 0, kSide, kSide}) {
    RasterizeTriangles(Target(clip), texture, blend, vertices, indices);
  }

  std::uint32_t At(int x, int y) const {
    // Rows follow each other without gaps, so (3, 2) is index 2 * 64 + 3 = 131.
    return framebuffer_.pixels()[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)];
  }

  // How many pixels hold each value.
  std::map<std::uint32_t, int> Histogram() const {
    std::map<std::uint32_t, int> counts;
    for (int i = 0; i < kSide * kSide; ++i)
      ++counts[framebuffer_.pixels()[i]];
    return counts;
  }

  CpuFramebuffer framebuffer_;
};

// Returns the corners in the order top left, top right, bottom right, bottom left as they lie
// before the turn, each with the matching corner of the texture. The colour has straight alpha,
// not premultiplied. With cx = cy = half = 32 and no turn, the square covers the framebuffer
// exactly.
std::vector<RasterVertex> RotatedSquare(float cx, float cy, float half, float degrees, std::uint32_t color) {
  const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<RasterVertex> out;
  for (int i = 0; i < 4; ++i) {
    out.push_back({cx + c * corners[i][0] - s * corners[i][1], cy + s * corners[i][0] + c * corners[i][1],
                   uvs[i][0], uvs[i][1], color});
  }
  return out;
}

// Both triangles share the diagonal from corner 0 to corner 2, which is the seam that some tests
// watch.
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

// --- Pixel arithmetic ---

struct BlendCase {
  const char* name;
  // Like the source, a value with red in its lowest byte; its alpha matters, because additive
  // blending must leave it alone.
  std::uint32_t destination;
  std::uint32_t source;  // premultiplied
  bool additive;
  std::array<int, 4> expected;
};
void PrintTo(const BlendCase& c, std::ostream* os) {
  *os << c.name;
}

class PixelBlendTest : public ::testing::TestWithParam<BlendCase> {};

// Tests the two blend functions alone, with no triangle or texture involved, so a failure here
// explains failures in the larger scenes below.
TEST_P(PixelBlendTest, GivesTheBlendedBytes) {
  const BlendCase& c = GetParam();
  const std::uint32_t out =
      c.additive ? raster::AddSaturated(c.destination, c.source) : raster::Over(c.destination, c.source);
  EXPECT_EQ(Channels(out), c.expected) << c.name;
}

// Over keeps the part of the destination the source leaves open: with source alpha 128, blue 255
// becomes 255 * (255 - 128) / 255 = 127. Adding clamps each channel by itself, so 200 + 100 stops
// at 255 and does not carry into the next byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelBlendTest,
    ::testing::Values(
        BlendCase{
            "opaque replaces", PackRgba(0, 0, 255, 255), PackRgba(255, 0, 0, 255), false, {255, 0, 0, 255}},
        BlendCase{
            "half mixes", PackRgba(0, 0, 255, 255), PackRgba(128, 0, 0, 128), false, {128, 0, 127, 255}},
        BlendCase{"transparent keeps", PackRgba(10, 20, 30, 40), 0, false, {10, 20, 30, 40}},
        BlendCase{
            "over transparent gives the source", 0, PackRgba(50, 60, 70, 100), false, {50, 60, 70, 100}},
        BlendCase{"add adds", PackRgba(0, 0, 128, 255), PackRgba(128, 0, 0, 128), true, {128, 0, 128, 255}},
        BlendCase{"add saturates",
                  PackRgba(200, 100, 250, 255),
                  PackRgba(100, 200, 10, 255),
                  true,
                  {255, 255, 255, 255}},
        BlendCase{
            "add keeps the alpha", PackRgba(0, 0, 0, 80), PackRgba(30, 30, 30, 255), true, {30, 30, 30, 80}}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(PremultipliedTexelTest, ScalesColourByAlpha) {
  EXPECT_EQ(Channels(PremultipliedTexel(255, 128, 0, 255)), (std::array<int, 4>{255, 128, 0, 255}));
  // 128 * 128 / 255 is 64.25, stored as 64. With alpha 0 in the next line the whole value becomes
  // 0, which the kernels can treat as an empty texel.
  EXPECT_EQ(Channels(PremultipliedTexel(255, 128, 0, 128)), (std::array<int, 4>{128, 64, 0, 128}));
  EXPECT_EQ(PremultipliedTexel(255, 255, 255, 0), 0u);
}

// --- Kernels: four-pixel groups and the one-pixel tail must agree ---

struct KernelCase {
  // These four choices together select one kernel, and the same values steer ReferencePixel.
  raster::Sampling sampling;
  bool mask;
  raster::Tint tint;
  bool additive;
};

std::string KernelName(const KernelCase& c) {
  // Indexed by the numeric value of the enum, so the names must stay in the order in which
  // Sampling declares its values.
  const char* sampling[] = {"solid", "nearest", "inside", "linear"};
  return std::string(sampling[static_cast<int>(c.sampling)]) + (c.mask ? "_mask" : "") +
         (c.tint == raster::Tint::Constant ? "_tint" : "") + (c.additive ? "_add" : "_over");
}
void PrintTo(const KernelCase& c, std::ostream* os) {
  *os << KernelName(c);
}

// A texture with opaque, translucent and empty texels.
std::vector<std::uint32_t> MixedTexels(int count) {
  std::vector<std::uint32_t> texels;
  for (int i = 0; i < count; ++i) {
    // Every fifth texel is empty, other multiples of three are opaque, and the rest get a partial
    // alpha between 60 and 220. Texel 1 has 60, texel 2 has 100, texel 3 has 255 and texel 5 has
    // 0.
    const auto a = static_cast<std::uint8_t>(i % 5 == 0 ? 0 : (i % 3 == 0 ? 255 : 40 * (i % 6) + 20));
    // The casts wrap around, so 37 * 7 = 259 becomes 3; that only makes the colours more varied.
    texels.push_back(PremultipliedTexel(static_cast<std::uint8_t>(37 * i),
                                        static_cast<std::uint8_t>(90 + 11 * i),
                                        static_cast<std::uint8_t>(250 - 7 * i), a));
  }
  return texels;
}

// Gives every pixel its own colour and alpha. The green value 200 - 9 * i falls below zero from i
// = 23 on, so the function is meant for short rows; the tests ask for 17 at most.
std::vector<std::uint32_t> MixedBackground(int count) {
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < count; ++i)
    pixels.push_back(PackRgba(static_cast<std::uint32_t>(13 * i % 256),
                              static_cast<std::uint32_t>(200 - 9 * i), static_cast<std::uint32_t>(77 + 5 * i),
                              static_cast<std::uint32_t>(255 - 17 * i % 256)));
  return pixels;
}

// The plain version of what each kernel does to one pixel. The order matters: the mask replaces
// the colour first, then the tint scales it, and blending comes last.
std::uint32_t ReferencePixel(std::uint32_t destination, std::uint32_t s, const KernelCase& c,
                             const raster::SpanSetup& setup) {
  // An empty sample leaves the destination exactly as it was.
  if (s == 0) return destination;
  // Copies the alpha into all four channels, which is white premultiplied by that alpha: alpha
  // 0x80 gives 0x80808080.
  if (c.mask) s = (s >> 24) * 0x01010101u;
  if (c.tint == raster::Tint::Constant) s = raster::Modulate(s, setup.tint);
  return c.additive ? raster::AddSaturated(destination, s) : raster::Over(destination, s);
}

class KernelTest : public ::testing::TestWithParam<KernelCase> {};

TEST_P(KernelTest, EverySpanLengthMatchesOnePixelArithmetic) {
  const KernelCase& c = GetParam();
  const std::vector<std::uint32_t> texels = MixedTexels(16);
  raster::SpanSetup setup;
  setup.texels = texels.data();
  setup.texWidth = 16;
  setup.texHeight = 1;
  // Already premultiplied, as the blend functions expect their source to be.
  setup.solid = PremultipliedTexel(200, 100, 50, 150);
  if (c.tint == raster::Tint::Constant) raster::TintFactors(PackRgba(255, 128, 40, 200), setup.tint);
  // Lengths 1 to 13 give up to three groups of four with every possible remainder, so each switch
  // from group to tail is crossed.
  for (int count = 1; count <= 13; ++count) {
    std::vector<std::uint32_t> pixels = MixedBackground(count);
    // The kernel writes over its input, so the old background is kept for the reference.
    const std::vector<std::uint32_t> before = pixels;
    // Linear sampling works from a table with two texel columns and a weight per pixel, so it has
    // a different entry point from the other kinds.
    if (c.sampling == raster::Sampling::Linear) {
      // Pixel i mixes texels i and i + 1. The longest row reads up to texel 13, inside the 16
      // available. Weights step by 41 modulo 256, so pixel 7 has 287 - 256 = 31.
      std::vector<raster::RowColumn> columns;
      for (int i = 0; i < count; ++i)
        columns.push_back({i, i + 1, static_cast<std::uint32_t>(i * 41 % 256)});
      raster::SelectRow(c.sampling, c.mask, c.tint, c.additive)(pixels.data(), count, texels.data(),
                                                                columns.data(), setup);
      for (int i = 0; i < count; ++i) {
        const std::uint32_t s =
            columns[static_cast<std::size_t>(i)].weight == 0
                ? texels[static_cast<std::size_t>(i)]
                : raster::Lerp(texels[static_cast<std::size_t>(i)], texels[static_cast<std::size_t>(i) + 1],
                               columns[static_cast<std::size_t>(i)].weight);
        EXPECT_EQ(pixels[static_cast<std::size_t>(i)],
                  ReferencePixel(before[static_cast<std::size_t>(i)], s, c, setup))
            << "length " << count << " pixel " << i;
      }
    } else {
      raster::SpanStart start;
      // Half a texel in the same 16-bit fixed point as du, so pixel i samples the centre of texel
      // i, well away from the borders where rounding could pick a neighbour.
      start.u = 0x8000;
      start.du = 0x10000;  // one texel per pixel
      raster::SelectSpan(c.sampling, c.mask, c.tint, c.additive)(pixels.data(), count, setup, start);
      for (int i = 0; i < count; ++i) {
        // A solid span takes its colour from the setup and does not look at the texture.
        const std::uint32_t s =
            c.sampling == raster::Sampling::Solid ? setup.solid : texels[static_cast<std::size_t>(i)];
        EXPECT_EQ(pixels[static_cast<std::size_t>(i)],
                  ReferencePixel(before[static_cast<std::size_t>(i)], s, c, setup))
            << "length " << count << " pixel " << i;
      }
    }
  }
}

std::vector<KernelCase> AllKernels() {
  std::vector<KernelCase> cases;
  for (auto sampling : {raster::Sampling::Solid, raster::Sampling::Nearest, raster::Sampling::NearestInside,
                        raster::Sampling::Linear}) {
    for (bool mask : {false, true}) {
      // A mask takes the alpha of a texture, and a solid span has none. That leaves 4 solid
      // kernels and 8 for each of the other three samplings, 28 in all.
      if (sampling == raster::Sampling::Solid && mask) continue;
      for (auto tint : {raster::Tint::None, raster::Tint::Constant}) {
        for (bool additive : {false, true})
          cases.push_back({sampling, mask, tint, additive});
      }
    }
  }
  return cases;
}

TEST_P(KernelTest, PairedColumnsMatchOnePixelArithmetic) {
  const KernelCase& c = GetParam();
  // The suite is instantiated once with all kernels for both tests, so the other samplings have to
  // be skipped here.
  if (c.sampling != raster::Sampling::Linear) GTEST_SKIP() << "paired columns are linear only";
  // Every group of four has an empty stretch, an opaque one and a clamped column (weight 256).
  std::vector<std::uint32_t> texels = MixedTexels(16);
  // Offsets 6 and 7 read the texel pairs 6, 7 and 7, 8, so the first four pixels are empty
  // whatever their weights are.
  texels[6] = texels[7] = texels[8] = 0;
  // Texels 3 and 4 are opaque, so the second group of four, all at offset 3, stays opaque for
  // every weight.
  texels[3] = PremultipliedTexel(10, 200, 90, 255);
  texels[4] = PremultipliedTexel(250, 20, 0, 255);
  raster::SpanSetup setup;
  if (c.tint == raster::Tint::Constant) raster::TintFactors(PackRgba(255, 128, 40, 200), setup.tint);
  // An offset names the first texel of a pair. The largest is 14, whose partner 15 is the last
  // texel there is.
  const std::int32_t offsets[] = {6, 7, 6, 7, 3, 3, 3, 3, 0, 1, 14, 14, 2, 9, 12, 5, 7};
  // Weight 0 takes only the first texel and 256 only the second, so both ends of the range are
  // tested next to values such as 1 and 255.
  const std::uint32_t weights[] = {0, 90, 255, 256, 0, 256, 128, 1, 0, 0, 0, 256, 200, 33, 256, 0, 77};
  std::uint64_t spread[std::size(weights)];
  // The kernel takes its weights in this 64-bit form, while the reference below uses the plain
  // ones.
  std::transform(std::begin(weights), std::end(weights), spread, raster::SpreadWeight);
  // Up to four groups and one tail pixel. Short lengths also cut through each group, so the same
  // pixels are drawn by the tail code as well.
  for (int count = 1; count <= 17; ++count) {
    std::vector<std::uint32_t> pixels = MixedBackground(count);
    const std::vector<std::uint32_t> before = pixels;
    raster::SelectPairRow(c.mask, c.tint, c.additive)(pixels.data(), count, texels.data(), offsets, spread,
                                                      setup);
    for (int i = 0; i < count; ++i) {
      const auto first = static_cast<std::size_t>(offsets[i]);
      const std::uint32_t s = raster::Lerp(texels[first], texels[first + 1], weights[i]);
      EXPECT_EQ(pixels[static_cast<std::size_t>(i)],
                ReferencePixel(before[static_cast<std::size_t>(i)], s, c, setup))
          << "length " << count << " pixel " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, KernelTest, ::testing::ValuesIn(AllKernels()),
                         [](const auto& info) { return KernelName(info.param); });

// --- Coverage ---

TEST_F(SoftwareRasterizerTest, RotatedQuadHasNoGapsAndNoDoubleBlendedSeam) {
  // Half transparent on purpose: an opaque colour blended twice would look the same as blended
  // once and hide a faulty seam.
  const std::uint32_t half = PackRgba(255, 255, 255, 128);
  for (float degrees : {0.0f, 17.0f, 45.0f, 63.5f, 90.0f}) {
    framebuffer_.Clear(kBlack);
    Draw(RotatedSquare(31.7f, 32.2f, 20, degrees, half), kQuad);
    const std::map<std::uint32_t, int> counts = Histogram();
    // Built from the same functions the blend tests check, with the vertex colour premultiplied
    // first.
    const std::uint32_t once = raster::Over(kBlack, PremultipliedTexel(255, 255, 255, 128));
    // Only the background and the colour blended once: no seam pixel is blended twice.
    ASSERT_EQ(counts.size(), 2u) << degrees << " degrees";
    ASSERT_TRUE(counts.contains(once)) << degrees << " degrees";
    // Every pixel whose centre lies inside is covered: the count is the square's area.
    EXPECT_NEAR(counts.at(once), 40 * 40, 40 * 4 / 2) << degrees << " degrees";
    EXPECT_EQ(At(32, 32), once);
  }
}

TEST_F(SoftwareRasterizerTest, MeshOfSharedEdgesCoversEveryPixelExactlyOnce) {
  // A 6x6 grid of jittered points over the whole framebuffer, two triangles per cell, added up:
  // each pixel must receive exactly one contribution.
  std::vector<RasterVertex> vertices;
  constexpr int kPoints = 6;
  for (int y = 0; y < kPoints; ++y) {
    for (int x = 0; x < kPoints; ++x) {
      const bool edgeX = x == 0 || x == kPoints - 1, edgeY = y == 0 || y == kPoints - 1;
      // Points on the border are not moved across it, so the mesh still reaches every edge of the
      // framebuffer. Inner points move between -2.3 and 1.7, little against a cell of 12.8, so no
      // triangle turns over.
      const float jitterX = edgeX ? 0 : static_cast<float>((x * 7 + y * 3) % 5) - 2.3f;
      const float jitterY = edgeY ? 0 : static_cast<float>((x * 5 + y * 11) % 7) * 0.61f - 1.7f;
      vertices.push_back(
          {x * kSide / 5.0f + jitterX, y * kSide / 5.0f + jitterY, 0, 0, PackRgba(10, 10, 10, 255)});
    }
  }
  std::vector<int> indices;
  for (int y = 0; y + 1 < kPoints; ++y) {
    for (int x = 0; x + 1 < kPoints; ++x) {
      // The corners of a cell are a top left, b top right, c bottom left and d bottom right.
      const int a = y * kPoints + x, b = a + 1, c = a + kPoints, d = c + 1;
      // Alternate the diagonal so edges run both ways.
      if ((x + y) % 2 == 0) {
        // Splits the cell along a to d; the other branch splits it along b to c.
        indices.insert(indices.end(), {a, b, d, a, d, c});
      } else {
        indices.insert(indices.end(), {a, b, c, b, d, c});
      }
    }
  }
  framebuffer_.Clear(PackRgba(0, 0, 0, 255));
  // Adding makes mistakes visible: a missed pixel stays at 0 and one covered twice shows 20 where
  // 10 is expected.
  Draw(vertices, indices, BlendMode::Additive);
  const std::map<std::uint32_t, int> counts = Histogram();
  ASSERT_EQ(counts.size(), 1u) << "pixels added to " << counts.size() << " different totals";
  EXPECT_EQ(counts.begin()->first, PackRgba(10, 10, 10, 255));
}

// A plain reference: a pixel is covered when its centre is strictly inside, or on a left edge
// (inside lies to its right) or a top edge (inside lies below); it shows the texel under the
// centre found by barycentric interpolation.
struct ReferenceTriangle {
  RasterVertex corner[3];

  // Gives -1, 0 or 1, so sides and areas can be compared by direction alone.
  static int Sign(double v) { return (v > 0) - (v < 0); }

  bool Covers(double px, double py) const {
    const RasterVertex& c0 = corner[0];
    // Twice the signed area. Its sign tells which way round the corners run, and comparing with it
    // makes the test work for both directions.
    const double area =
        (corner[1].x - c0.x) * (corner[2].y - c0.y) - (corner[2].x - c0.x) * (corner[1].y - c0.y);
    for (int e = 0; e < 3; ++e) {
      const RasterVertex& a = corner[e];
      const RasterVertex& b = corner[(e + 1) % 3];
      const double ex = b.x - a.x, ey = b.y - a.y;
      // Positive on one side of the edge, negative on the other and 0 exactly on it. A point
      // inside has the sign of the area for all three edges.
      const double side = ex * (py - a.y) - ey * (px - a.x);
      if (Sign(side) == Sign(area)) continue;
      if (side != 0) return false;
      // Moving right by one changes side by -ey, and moving down changes it by ex. For a clockwise
      // triangle (0, 0), (10, 0), (0, 10) the top edge has ey = 0 and ex = 10, the same sign as
      // the area, so points on y = 0 are covered.
      const double inward = ey != 0 ? -ey : ex;  // which way +x (or +y on a flat edge) leads
      if (Sign(inward) != Sign(area)) return false;
    }
    return true;
  }
};

// Texture coordinates at a point, by barycentric weights.
std::array<double, 2> ReferenceUv(const ReferenceTriangle& t, double px, double py) {
  const RasterVertex &a = t.corner[0], &b = t.corner[1], &c = t.corner[2];
  const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  // Each weight is the area of the part opposite its corner divided by the whole, so it is 1 at
  // that corner and 0 on the far edge. The division needs a triangle with a non-zero area.
  const double wb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / area;
  const double wc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
  const double wa = 1 - wb - wc;
  return {wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v};
}

TEST_F(SoftwareRasterizerTest, TrianglesMatchAPlainReference) {
  // 8x8 opaque texels, each its own colour; nearest sampling.
  std::vector<std::uint8_t> rgba;
  // Red grows by 4 per texel, so no two texels match, and the blue of 77 keeps every one of them
  // different from the black background.
  for (int i = 0; i < 64; ++i)
    rgba.insert(rgba.end(),
                {static_cast<std::uint8_t>(4 * i), static_cast<std::uint8_t>(255 - 3 * i), 77, 255});
  const CpuTexture texture(8, 8, rgba.data(), TextureFilter::Nearest);
  // A fixed start value makes every run draw the same triangles, so a failing round can be
  // repeated.
  std::uint64_t state = 99;
  const auto random = [&](int range) {  // a whole number of 1/256 pixels, so no snapping happens
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // Uses the upper bits of the state, as the low bits of such a generator repeat quickly. The
    // result lies from 0 up to but not including range.
    return static_cast<float>(static_cast<int>((state >> 33) % static_cast<std::uint64_t>(range * 256))) /
           256.0f;
  };
  int covered = 0, wrongTexel = 0;
  for (int round = 0; round < 150; ++round) {
    ReferenceTriangle t;
    for (RasterVertex& c : t.corner) {
      // Positions run from -8 to just under 72, so many triangles reach over the edge of the
      // framebuffer. White leaves the texel colours unchanged.
      c = {random(kSide + 16) - 8, random(kSide + 16) - 8, random(1), random(1), kWhite};
    }
    // Some corners on whole and half pixels, where the edge rules matter.
    if (round % 3 == 0) t.corner[1].x = std::round(t.corner[1].x) + 0.5f;
    // Makes a flat edge, the case where the top edge rule decides.
    if (round % 4 == 0) t.corner[2].y = t.corner[0].y;
    framebuffer_.Clear(kBlack);
    Draw({t.corner[0], t.corner[1], t.corner[2]}, {0, 1, 2}, BlendMode::Normal, &texture);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const bool inside = t.Covers(x + 0.5, y + 0.5);
        ASSERT_EQ(At(x, y) != kBlack, inside) << "round " << round << " pixel " << x << "," << y;
        if (!inside) continue;
        ++covered;
        const std::array<double, 2> uv = ReferenceUv(t, x + 0.5, y + 0.5);
        // The texel is found by rounding down, so u = 0.3 gives 2.4 and texel 2. The clamp catches
        // values that rounding errors push just past the ends.
        const int tx = std::clamp(static_cast<int>(std::floor(uv[0] * 8)), 0, 7);
        const int ty = std::clamp(static_cast<int>(std::floor(uv[1] * 8)), 0, 7);
        if (At(x, y) != texture.texels()[ty * 8 + tx]) ++wrongTexel;
      }
    }
  }
  // Makes sure the random triangles really covered pixels, since the comparisons would prove
  // little on empty pictures.
  EXPECT_GT(covered, 10000);
  // Fixed-point texture steps may pick the neighbour right at a texel border, nowhere else.
  EXPECT_LT(wrongTexel, covered / 200);
}

TEST_F(SoftwareRasterizerTest, RectanglesCoverTheSamePixelsAsTheirTriangles) {
  // Pairs forming a rectangle take the span path; one triangle per call takes the edge walk.
  for (const std::array<float, 4>& box :
       {std::array<float, 4>{3.5f, 2.49f, 20.51f, 9.5f}, std::array<float, 4>{-4.2f, 10.0f, 70.0f, 10.7f},
        std::array<float, 4>{0.25f, 0.75f, 0.9f, 40.0f}}) {
    const std::uint32_t color = PackRgba(255, 0, 0, 255);
    const std::vector<RasterVertex> corners = {{box[0], box[1], 0, 0, color},
                                               {box[0] + box[2], box[1], 1, 0, color},
                                               {box[0] + box[2], box[1] + box[3], 1, 1, color},
                                               {box[0], box[1] + box[3], 0, 1, color}};
    framebuffer_.Clear(kBlack);
    Draw(corners, kQuad);
    // Copied out because the framebuffer is cleared and used again for the triangles.
    const std::vector<std::uint32_t> asRect(framebuffer_.pixels(), framebuffer_.pixels() + kSide * kSide);
    framebuffer_.Clear(kBlack);
    // The two halves go in separate calls, so they cannot be recognised as a rectangle.
    Draw(corners, {0, 1, 2});
    Draw(corners, {0, 2, 3});
    const std::vector<std::uint32_t> asTriangles(framebuffer_.pixels(),
                                                 framebuffer_.pixels() + kSide * kSide);
    EXPECT_EQ(asRect, asTriangles) << box[0] << "," << box[1] << " " << box[2] << "x" << box[3];
  }
}

TEST_F(SoftwareRasterizerTest, ClipRectBoundsRotatedTriangles) {
  const IntRect clip{10, 20, 15, 12};
  // The square reaches at least 40 pixels from (32, 32) in every direction and so covers the whole
  // clip area. Each pixel inside must be white, and each one outside must still be black.
  Draw(RotatedSquare(32, 32, 40, 30, kWhite), kQuad, BlendMode::Normal, nullptr, clip);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      ASSERT_EQ(At(x, y), inside ? kWhite : kBlack) << x << "," << y;
    }
  }
}

TEST_F(SoftwareRasterizerTest, InterleavedRowPartsAddUpToOneDraw) {
  const CpuTexture texture(
      2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 200, 9, 9, 9, 0}.data(),
      TextureFilter::Linear);
  const auto scene = [&](int stride) {
    framebuffer_.Clear(PackRgba(20, 30, 40, 255));
    // Each phase draws only its own share of the rows, and together the phases must cover every
    // row once. Both draws happen within a phase, so each row still sees the normal blend before
    // the additive one.
    for (int phase = 0; phase < stride; ++phase) {
      RasterTarget target = Target();
      target.rowPhase = phase;
      target.rowStride = stride;
      RasterizeTriangles(target, &texture, BlendMode::Normal, RotatedSquare(30, 33, 25, 21, kWhite), kQuad);
      RasterizeTriangles(target, &texture, BlendMode::Additive,
                         RotatedSquare(20.5f, 18, 12, 0, PackRgba(90, 200, 255, 170)), kQuad);
    }
    return std::vector<std::uint32_t>(framebuffer_.pixels(), framebuffer_.pixels() + kSide * kSide);
  };
  const std::vector<std::uint32_t> whole = scene(1);
  EXPECT_EQ(scene(2), whole);
  // 64 rows do not divide by 3, so the parts have unequal numbers of rows here.
  EXPECT_EQ(scene(3), whole);
}

// --- Sampling and colour ---

TEST_F(SoftwareRasterizerTest, StretchedRectangleIsFilteredAndGlyphPagesStayCrisp) {
  // Black then white texel, stretched over 64 pixels.
  const std::vector<std::uint8_t> rgba = {0, 0, 0, 255, 255, 255, 255, 255};
  for (TextureFilter filter : {TextureFilter::Linear, TextureFilter::Nearest}) {
    const CpuTexture texture(2, 1, rgba.data(), filter);
    framebuffer_.Clear(kBlack);
    // The square covers the whole framebuffer, so each of the two texels is 32 pixels wide.
    Draw(RotatedSquare(32, 32, 32, 0, kWhite), kQuad, BlendMode::Normal, &texture);
    // Starting at -1 lets the first pixel pass with red 0.
    int previous = -1, greys = 0;
    for (int x = 0; x < kSide; ++x) {
      const int red = Channels(At(x, 10))[0];
      EXPECT_GE(red, previous) << "x " << x;  // never darker further right
      previous = red;
      if (red > 0 && red < 255) ++greys;
    }
    // Both ends must show a pure texel colour, so sampling may not wrap around and mix in the
    // texel from the other side.
    EXPECT_EQ(Channels(At(0, 10))[0], 0);
    EXPECT_EQ(Channels(At(kSide - 1, 10))[0], 255);
    if (filter == TextureFilter::Linear) {
      // The blend runs between the texel centres at x = 16 and x = 48, which gives about 32 steps.
      EXPECT_GT(greys, 20);  // a smooth ramp around the middle
    } else {
      EXPECT_EQ(greys, 0);
    }
  }
}

TEST_F(SoftwareRasterizerTest, CoverageTexturesDrawAsTheirWhiteTwin) {
  // A 7x5 ramp of coverage, and the same as white RGBA texels.
  constexpr int kW = 7, kH = 5;
  std::vector<std::uint8_t> alpha, rgba;
  for (int i = 0; i < kW * kH; ++i) {
    // Spreads the values over the full range: texel 0 gets 0, texel 17 gets 127 and the last one,
    // 34, gets 255.
    alpha.push_back(static_cast<std::uint8_t>(i * 255 / (kW * kH - 1)));
    rgba.insert(rgba.end(), {255, 255, 255, alpha.back()});
  }
  CpuTexture coverage = CpuTexture::Coverage(kW, kH);
  coverage.UpdateCoverage({0, 0, kW, kH}, alpha.data());
  // The twin uses nearest sampling; with linear filtering its edges would be softened and the
  // exact comparison would fail.
  const CpuTexture white(kW, kH, rgba.data(), TextureFilter::Nearest);
  // Four squares mix upright and turned shapes, tinted and white colours and three blend modes, so
  // coverage textures are compared on several drawing paths.
  const auto scene = [&](const CpuTexture& texture) {
    framebuffer_.Clear(kBlack);
    Draw(RotatedSquare(16, 16, 14, 0, PackRgba(255, 128, 0, 200)), kQuad, BlendMode::Normal, &texture);
    Draw(RotatedSquare(46, 20, 12, 0, kWhite), kQuad, BlendMode::Additive, &texture);
    Draw(RotatedSquare(20, 46, 14, 27, kWhite), kQuad, BlendMode::Normal, &texture);
    Draw(RotatedSquare(46, 46, 12, 63, PackRgba(0, 200, 255, 255)), kQuad, BlendMode::Silhouette, &texture);
    return std::vector<std::uint32_t>(framebuffer_.pixels(), framebuffer_.pixels() + kSide * kSide);
  };
  const std::vector<std::uint32_t> expected = scene(white);
  EXPECT_EQ(scene(coverage), expected);
  // Reads the framebuffer as the last scene call left it, the one with the coverage texture.
  EXPECT_GT(Histogram().size(), 20u);  // the scene is not blank
}

TEST_F(SoftwareRasterizerTest, VertexColoursBlendAcrossTheTriangle) {
  const std::uint32_t red = PackRgba(255, 0, 0, 255), blue = PackRgba(0, 0, 255, 255);
  // The left corners are red and the right ones blue, so the colour depends on x alone. At column
  // 2 the red should be about 255 * (1 - 2.5 / 64) = 245.
  Draw({{0, 0, 0, 0, red}, {64, 0, 0, 0, blue}, {64, 64, 0, 0, blue}, {0, 64, 0, 0, red}}, kQuad);
  const std::array<int, 4> middle = Channels(At(32, 32));
  EXPECT_NEAR(middle[0], 128, 4);
  EXPECT_NEAR(middle[2], 128, 4);
  EXPECT_GT(Channels(At(2, 32))[0], 240);
  EXPECT_GT(Channels(At(61, 32))[2], 240);
}

TEST_F(SoftwareRasterizerTest, VertexColoursBlendAcrossATexturedTriangleToo) {
  // A grey texture, whole (clamped samples) or a corner of it (samples well inside).
  const std::vector<std::uint8_t> grey(4 * 4 * 4, 200);
  std::vector<std::uint8_t> opaque = grey;
  // Sets each fourth byte, the alpha, and leaves the grey of 200 in the colour bytes.
  for (std::size_t i = 3; i < opaque.size(); i += 4)
    opaque[i] = 255;
  const CpuTexture texture(4, 4, opaque.data(), TextureFilter::Linear);
  // Each pair is an offset and a span. The first keeps the full range from 0 to 1, and the second
  // shrinks it to 0.3 up to 0.5.
  for (const std::array<float, 2>& uv : {std::array<float, 2>{0, 1}, std::array<float, 2>{0.3f, 0.2f}}) {
    const float uvSpan = uv[1];
    framebuffer_.Clear(kBlack);
    std::vector<RasterVertex> corners = RotatedSquare(32, 32, 24, 10, PackRgba(255, 0, 0, 255));
    // Corners 1 and 2 form the right side of the square, so red turns to blue from left to right.
    corners[1].color = corners[2].color = PackRgba(0, 0, 255, 255);
    for (RasterVertex& c : corners) {
      c.u = uv[0] + c.u * uv[1];
      c.v = uv[0] + c.v * uv[1];
    }
    Draw(corners, kQuad, BlendMode::Normal, &texture);
    const std::array<int, 4> middle = Channels(At(32, 32));
    EXPECT_NEAR(middle[0], 100, 6) << uvSpan;  // half red of grey 200
    EXPECT_NEAR(middle[2], 100, 6) << uvSpan;
    EXPECT_EQ(middle[1], 0) << uvSpan;
  }
}

TEST_F(SoftwareRasterizerTest, TintMultipliesTheTextureAndSilhouetteKeepsOnlyItsAlpha) {
  const std::vector<std::uint8_t> rgba = {200, 100, 50, 255};
  const CpuTexture texture(1, 1, rgba.data(), TextureFilter::Linear);
  const std::uint32_t tint = PackRgba(255, 128, 0, 255);
  Draw(RotatedSquare(16, 16, 10, 30, tint), kQuad, BlendMode::Normal, &texture);
  Draw(RotatedSquare(48, 48, 10, 30, tint), kQuad, BlendMode::Silhouette, &texture);
  // Each channel is multiplied by the tint: 200 * 255 / 255 = 200, 100 * 128 / 255 = 50 and 50 * 0
  // = 0.
  EXPECT_EQ(Channels(At(16, 16)), (std::array<int, 4>{200, 50, 0, 255}));
  // A silhouette treats the opaque texel as white, so the tint itself comes out.
  EXPECT_EQ(Channels(At(48, 48)), (std::array<int, 4>{255, 128, 0, 255}));
}

TEST_F(SoftwareRasterizerTest, FarOrBrokenCornersDrawNothingAndHugeOnesAreClipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Only one corner is bad in each of these three triangles. The other two lie on the framebuffer,
  // so dropping or clamping the bad corner alone could still leave pixels behind.
  Draw({{nan, 0, 0, 0, kWhite}, {10, 0, 0, 0, kWhite}, {0, 10, 0, 0, kWhite}}, {0, 1, 2});
  Draw({{0, 0, 0, 0, kWhite}, {inf, 0, 0, 0, kWhite}, {0, 10, 0, 0, kWhite}}, {0, 1, 2});
  // Finite, but far beyond what an integer pixel position can hold.
  Draw({{0, 0, 0, 0, kWhite}, {1e30f, 5, 0, 0, kWhite}, {0, 10, 0, 0, kWhite}}, {0, 1, 2});
  EXPECT_EQ(Histogram().size(), 1u);
  // Corners this far out still have to be drawn. The framebuffer lies deep inside the square, so
  // all 4096 pixels must turn white.
  Draw(RotatedSquare(0, 0, 200000, 10, kWhite), kQuad);
  EXPECT_EQ(Histogram(), (std::map<std::uint32_t, int>{{kWhite, kSide * kSide}}));
}

}  // namespace
}  // namespace sdlbackend
