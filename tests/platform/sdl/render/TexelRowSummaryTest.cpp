/*
 * Checks that skipping work for texels known to be invisible or opaque leaves the picture as it
 * was. The first group asks a TexelRowSummary directly, which is Reset to a size before Update
 * reads texels into it. The others go through CpuTexture and the rasteriser: a texture updated in
 * parts is compared with a fresh one, one batch with separate draws, and the test for a first draw
 * that covers the clip with known answers. Each test builds its own textures and framebuffers, so
 * their order does not matter.
 */
#include "platform/sdl/render/TexelRowSummary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/render/CpuFramebuffer.h"
#include "platform/sdl/render/CpuTexture.h"
#include "platform/sdl/render/SoftwareRasterizer.h"

namespace sdlbackend {
namespace {

static_assert(TexelRowSummary::kBlock == 16, "the cases below count in stretches of 16 texels");

// One row 2100 texels wide (132 stretches, three words) with visible texels at these columns.
constexpr int kWidth = 2100;
// Divided by 16, these columns fall in stretches 0, 2, 64, 64 and 131. With 64 stretches to a
// word, 64 opens the second word and 131 lies in the third. The last stretch starts at 2096 and is
// just 4 texels long.
const std::vector<int> kVisible = {5, 40, 1030, 1031, 2099};

// Both ends of a range are inclusive. A range with nothing visible is expected back unchanged.
struct NarrowCase {
  const char* name;
  int first, last;  // asked
  bool visible;
  int narrowedFirst, narrowedLast;
};

class TexelRowSummaryNarrowTest : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(TexelRowSummaryNarrowTest, KeepsTheStretchesBetweenTheFirstAndLastVisible) {
  const NarrowCase& c = GetParam();
  std::vector<std::uint32_t> texels(kWidth * 2, 0);
  // A 1 in the top byte is enough to make a texel visible.
  for (int x : kVisible)
    texels[kWidth + x] = 0x01000000u;  // row 1; row 0 stays empty
  TexelRowSummary summary;
  summary.Reset(kWidth, 2);
  summary.Update(texels.data(), 0, 0, kWidth, 2);
  // NarrowToVisible changes its arguments in place, so it gets copies and the asked range stays at
  // hand.
  int first = c.first, last = c.last;
  ASSERT_EQ(summary.NarrowToVisible(1, first, last), c.visible);
  EXPECT_EQ(first, c.narrowedFirst);
  EXPECT_EQ(last, c.narrowedLast);
  // The same range in row 0 must report nothing, which shows that the rows are kept apart.
  int emptyFirst = c.first, emptyLast = c.last;
  EXPECT_FALSE(summary.NarrowToVisible(0, emptyFirst, emptyLast));
}

// The answer is exact to a stretch, not to a texel. In AcrossWords, 41 stays because its stretch
// 32 to 47 holds column 40, and 2000 drops to 1039, the end of the stretch with 1030 and 1031.
// BetweenTwoStretches returns true for the same reason, though no texel from 6 to 39 is visible.
// An end moves inward or stays; it does not pass the asked range.
INSTANTIATE_TEST_SUITE_P(Cases, TexelRowSummaryNarrowTest,
                         ::testing::Values(NarrowCase{"WholeRow", 0, kWidth - 1, true, 0, kWidth - 1},
                                           NarrowCase{"FirstStretchOnly", 0, 15, true, 0, 15},
                                           NarrowCase{"BetweenTwoStretches", 6, 39, true, 6, 39},
                                           NarrowCase{"EmptyGap", 48, 1023, false, 48, 1023},
                                           NarrowCase{"GapIntoTheSecondWord", 48, 1030, true, 1024, 1030},
                                           NarrowCase{"AcrossWords", 41, 2000, true, 41, 1039},
                                           NarrowCase{"LastTexelOfTheRow", 1100, kWidth - 1, true, 2096,
                                                      kWidth - 1},
                                           NarrowCase{"InsideOneEmptyStretch", 17, 30, false, 17, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TexelRowSummaryUpdateTest, RegionsThatEmptyOrFillStretchesDrawLikeAFreshTexture) {
  // A 40x3 texture stretched over 120x9 pixels, half transparent; parts of it are overwritten.
  constexpr int kW = 40, kH = 3;
  std::vector<std::uint8_t> before(kW * kH * 4, 0), after;
  // Columns 0 to 19 stay empty; the rest get a red ramp, at most 6 * 39 = 234, with alpha 200.
  for (int i = 0; i < kW * kH; ++i) {
    if ((i % kW) < 20) continue;
    before[i * 4] = static_cast<std::uint8_t>(6 * (i % kW));
    before[i * 4 + 3] = 200;
  }
  after = before;
  // Emptying columns 20 to 31 of row 1 leaves the whole stretch 16 to 31 of that row invisible, as
  // 16 to 19 were empty already. Filling columns 2 to 6 makes a stretch visible that was empty.
  // Both changes must reach the summary.
  const engine::IntRect emptied{20, 1, 12, 1}, filled{2, 0, 5, 2};
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool empty = x >= emptied.x && x < emptied.x + emptied.w && y == emptied.y;
      const bool full = x >= filled.x && x < filled.x + filled.w && y < filled.y + filled.h;
      if (empty) after[(y * kW + x) * 4 + 3] = after[(y * kW + x) * 4] = 0;
      if (full) after[(y * kW + x) * 4 + 1] = after[(y * kW + x) * 4 + 3] = 255;
    }
  }
  // Cuts a rectangle out of `after` as tightly packed rows. The vector is a temporary that lives
  // until the end of the calling statement, long enough for Update to read it.
  const auto region = [&](const engine::IntRect& r) {
    std::vector<std::uint8_t> bytes;
    for (int y = r.y; y < r.y + r.h; ++y)
      bytes.insert(bytes.end(), after.begin() + (y * kW + r.x) * 4, after.begin() + (y * kW + r.x + r.w) * 4);
    return bytes;
  };
  CpuTexture updated(kW, kH, before.data(), TextureFilter::Linear);
  updated.Update(emptied, region(emptied).data());
  updated.Update(filled, region(filled).data());
  // Holds the same texels as `updated` but is built in one go, so its picture is the reference.
  const CpuTexture fresh(kW, kH, after.data(), TextureFilter::Linear);

  const auto draw = [](const CpuTexture& texture) {
    CpuFramebuffer framebuffer({120, 9});
    framebuffer.Clear(PackRgba(10, 20, 30, 255));
    const std::vector<RasterVertex> corners = {{0, 0, 0, 0}, {120, 0, 1, 0}, {120, 9, 1, 1}, {0, 9, 0, 1}};
    RasterizeTriangles({framebuffer.pixels(), 120, {0, 0, 120, 9}}, &texture, engine::BlendMode::Normal,
                       corners, std::vector<int>{0, 1, 2, 0, 2, 3});
    return std::vector<std::uint32_t>(framebuffer.pixels(), framebuffer.pixels() + 120 * 9);
  };
  // The pixel checked is column 5 of row 4. Without it, two pictures that both missed the fill
  // would be equal and pass.
  const std::vector<std::uint32_t> picture = draw(fresh);
  // The filled corner shows (green over the background at the left end).
  EXPECT_NE(picture[120 * 4 + 5], PackRgba(10, 20, 30, 255));
  EXPECT_EQ(draw(updated), picture);
}

// Rectangles of one batch drawn over each other: the pixels an opaque later one replaces are not
// drawn beneath it, which must look the same as drawing them one call at a time.
struct OcclusionCase {
  const char* name;
  // With u0 greater than u1 the texture is drawn mirrored.
  float u0, u1;  // of the upper rectangle
  std::uint32_t color;
  // Left and right edge in pixels, on a target 300 wide.
  float left, right;
};

class TexelRowSummaryOcclusionTest : public ::testing::TestWithParam<OcclusionCase> {};

TEST_P(TexelRowSummaryOcclusionTest, OneBatchLooksLikeSeparateDraws) {
  const OcclusionCase& c = GetParam();
  // 64x4 texels: the left half opaque, the right half translucent with empty columns.
  constexpr int kW = 64, kH = 4, kFbW = 300, kFbH = 24;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // The sum reaches 342 and wraps in a byte. That does no harm, as the colours just have to
      // vary from texel to texel.
      const auto shade = static_cast<std::uint8_t>(4 * x + 30 * y);
      // In the right half, columns divisible by 5 are empty and the others have alpha 122 to 153.
      const std::uint8_t alpha = x < kW / 2 ? 255 : (x % 5 == 0 ? 0 : static_cast<std::uint8_t>(90 + x));
      rgba.insert(rgba.end(), {shade, static_cast<std::uint8_t>(255 - shade), 40, alpha});
    }
  }
  const CpuTexture texture(kW, kH, rgba.data(), TextureFilter::Linear);
  const auto quad = [](float x0, float x1, float u0, float u1, std::uint32_t color) {
    return std::vector<RasterVertex>{
        {x0, 0, u0, 0, color}, {x1, 0, u1, 0, color}, {x1, kFbH, u1, 1, color}, {x0, kFbH, u0, 1, color}};
  };
  // The lower rectangle fills the target and is mirrored, so it mostly shows other texels than the
  // upper one and a pixel wrongly left undrawn stands out.
  const std::vector<RasterVertex> lower = quad(0, kFbW, 1, 0, PackRgba(255, 255, 255, 255));
  const std::vector<RasterVertex> upper = quad(c.left, c.right, c.u0, c.u1, c.color);
  // In `two` the second rectangle starts at index 4, since its corners follow the four of the
  // lower one.
  const std::vector<int> one = {0, 1, 2, 0, 2, 3}, two = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  CpuFramebuffer separate({kFbW, kFbH}), batched({kFbW, kFbH});
  separate.Clear(PackRgba(200, 10, 10, 255));
  batched.Clear(PackRgba(200, 10, 10, 255));
  // Both framebuffers go through phases 0 and 1 of 2 and are compared after the second, so the
  // shortcut must also hold when a picture is drawn in parts.
  for (int phase = 0; phase < 2; ++phase) {
    const RasterTarget separateTarget{separate.pixels(), kFbW, {0, 0, kFbW, kFbH}, phase, 2};
    RasterizeTriangles(separateTarget, &texture, engine::BlendMode::Normal, lower, one);
    RasterizeTriangles(separateTarget, &texture, engine::BlendMode::Normal, upper, one);
    std::vector<RasterVertex> both = lower;
    // The upper rectangle must be appended last, because later triangles of a batch lie on top.
    both.insert(both.end(), upper.begin(), upper.end());
    RasterizeTriangles({batched.pixels(), kFbW, {0, 0, kFbW, kFbH}, phase, 2}, &texture,
                       engine::BlendMode::Normal, both, two);
  }
  EXPECT_EQ(std::vector<std::uint32_t>(batched.pixels(), batched.pixels() + kFbW * kFbH),
            std::vector<std::uint32_t>(separate.pixels(), separate.pixels() + kFbW * kFbH));
}

// The opaque half of the texture is u from 0 to 0.5. OpaqueAndTranslucent runs from texel 12.8 to
// 51.2, across the border at 32, and has edges between pixels. TranslucentTint makes opaque texels
// see-through, so what lies beneath must still be drawn. Shrunk squeezes 32 texels into 7 pixels.
INSTANTIATE_TEST_SUITE_P(
    Cases, TexelRowSummaryOcclusionTest,
    ::testing::Values(OcclusionCase{"OpaqueHalf", 0, 0.5f, 0xFFFFFFFFu, 20, 280},
                      OcclusionCase{"OpaqueHalfMirrored", 0.5f, 0, 0xFFFFFFFFu, 20, 280},
                      OcclusionCase{"OpaqueAndTranslucent", 0.2f, 0.8f, 0xFFFFFFFFu, 10.5f, 290.25f},
                      OcclusionCase{"OpaqueTint", 0, 0.45f, PackRgba(255, 128, 60, 255), 40, 300},
                      OcclusionCase{"TranslucentTint", 0, 0.5f, PackRgba(255, 255, 255, 200), 20, 280},
                      OcclusionCase{"Shrunk", 0, 0.5f, 0xFFFFFFFFu, 100, 107}),
    [](const auto& info) { return std::string(info.param.name); });

// A clear is skipped only when the frame's first draw would replace every pixel anyway.
struct ClearCase {
  const char* name;
  float x0, y0, x1, y1;
  std::uint8_t cornerAlpha;  // of the texture's last texel
  std::uint32_t color;
  engine::BlendMode blend;
  bool replaces;
};

class TexelRowSummaryClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(TexelRowSummaryClearTest, FirstDrawReplacesOnlyWhenOpaqueEverywhere) {
  const ClearCase& c = GetParam();
  constexpr int kW = 160, kH = 12;
  std::vector<std::uint8_t> rgba(20 * 6 * 4, 255);
  // The last byte is the alpha of the bottom right texel, so a single one of the 120 texels can
  // spoil the opaque texture.
  rgba.back() = c.cornerAlpha;
  const CpuTexture texture(20, 6, rgba.data(), TextureFilter::Linear);
  const std::vector<RasterVertex> corners = {{c.x0, c.y0, 0, 0, c.color},
                                             {c.x1, c.y0, 1, 0, c.color},
                                             {c.x1, c.y1, 1, 1, c.color},
                                             {c.x0, c.y1, 0, 1, c.color}};
  CpuFramebuffer framebuffer({kW, kH});
  // The clip is the whole 160 x 12 target.
  const RasterTarget target{framebuffer.pixels(), kW, {0, 0, kW, kH}};
  EXPECT_EQ(FirstDrawReplacesClip(target, &texture, c.blend, corners, std::vector<int>{0, 1, 2, 0, 2, 3}),
            c.replaces);
}

// A pixel counts as covered by its centre. An edge at 159.4 misses the centre of column 159 at
// 159.5, and a top at 0.6 misses row 0 at 0.5. Reaching past the target is fine. An alpha of 254,
// in the texel or the tint, is already too little, and the additive and silhouette modes do not
// replace what is there.
INSTANTIATE_TEST_SUITE_P(
    Cases, TexelRowSummaryClearTest,
    ::testing::Values(
        ClearCase{"OpaqueOverTheWholeTarget", -5, -3, 170, 14, 255, 0xFFFFFFFFu, engine::BlendMode::Normal,
                  true},
        ClearCase{"OpaqueTint", 0, 0, 160, 12, 255, PackRgba(90, 20, 200, 255), engine::BlendMode::Normal,
                  true},
        ClearCase{"OneTranslucentTexel", 0, 0, 160, 12, 254, 0xFFFFFFFFu, engine::BlendMode::Normal, false},
        ClearCase{"TranslucentTint", 0, 0, 160, 12, 255, PackRgba(255, 255, 255, 254),
                  engine::BlendMode::Normal, false},
        ClearCase{"OneColumnShort", 0, 0, 159.4f, 12, 255, 0xFFFFFFFFu, engine::BlendMode::Normal, false},
        ClearCase{"OneRowShort", 0, 0.6f, 160, 12, 255, 0xFFFFFFFFu, engine::BlendMode::Normal, false},
        ClearCase{"Additive", 0, 0, 160, 12, 255, 0xFFFFFFFFu, engine::BlendMode::Additive, false},
        ClearCase{"Silhouette", 0, 0, 160, 12, 255, 0xFFFFFFFFu, engine::BlendMode::Silhouette, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdlbackend
