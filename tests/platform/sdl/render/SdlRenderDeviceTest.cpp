/*
 * Tests the SDL render device through its public drawing calls, mostly by drawing a frame into the
 * fixture's off-screen target and probing the pixels read back. Tables of cases cover blending,
 * clipping and invalid calls; single tests cover texture sampling, silhouettes, output size,
 * batching and texture ids. Drawing sits between BeginFrame and EndFrame, and pixels are read
 * after the frame has ended. For invalid calls the expected behaviour is not written down but
 * taken from the null device, which receives the same call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/NullRenderDevice.h"

namespace sdlbackend::testing {
namespace {

using engine::BlendMode;
using engine::Color;
using engine::IntRect;
using engine::Rect;

struct BlendCase {
  const char* name;
  Color background;
  Color paint;
  BlendMode blend;
  Rgba expected;
};
void PrintTo(const BlendCase& c, std::ostream* os) {
  *os << c.name;
}

// Each blend case runs twice, with and without a texture, because both ways of drawing must give
// the same colour.
class BlendTest : public SdlRenderTest, public ::testing::WithParamInterface<std::tuple<BlendCase, bool>> {};

TEST_P(BlendTest, PaintsTheBlendedColour) {
  const auto& [c, textured] = GetParam();
  // White leaves the paint colour unchanged when multiplied, so one expected value serves the
  // textured and the plain draw.
  const engine::TextureId white = SolidTexture(4, 4, {255, 255, 255, 255});
  device_->BeginFrame(c.background);
  if (textured) {
    device_->DrawQuad(white, Rect{16, 16, 64, 64}, Rect{0, 0, 1, 1}, c.paint, c.blend);
  } else {
    device_->FillRect(Rect{16, 16, 64, 64}, c.paint, c.blend);
  }
  device_->EndFrame();
  const RgbaImage image = target_->ReadPixels();
  EXPECT_TRUE(Near(PixelAt(image, 40, 40), c.expected, 2)) << c.name;
  // The quad ends at 80, so this pixel shows that blending left the background alone.
  EXPECT_TRUE(Near(PixelAt(image, 100, 100), ToRgba(c.background), 1)) << c.name << " outside";
}

// Normal mixes by alpha: half red over blue gives 0.5 * 255 in both channels, 128 and 127 after
// rounding. Additive adds paint * alpha to the background and clamps: grey 0.2 plus 0.2, 0.4 and
// 0.6 gives 0.4, 0.6 and 0.8, or 102, 153 and 204, while 0.4 + 1 stops at 255.
const BlendCase kBlendCases[] = {
    {"opaque normal replaces", {0, 0, 1, 1}, {1, 0, 0, 1}, BlendMode::Normal, {255, 0, 0, 255}},
    {"half normal mixes", {0, 0, 1, 1}, {1, 0, 0, 0.5f}, BlendMode::Normal, {128, 0, 127, 255}},
    {"additive adds", {0, 0, 0.5f, 1}, {1, 0, 0, 0.5f}, BlendMode::Additive, {128, 0, 128, 255}},
    {"additive saturates", {0.4f, 0.4f, 0.4f, 1}, {1, 1, 1, 1}, BlendMode::Additive, {255, 255, 255, 255}},
    {"additive brightens grey",
     {0.2f, 0.2f, 0.2f, 1},
     {0.2f, 0.4f, 0.6f, 1},
     BlendMode::Additive,
     {102, 153, 204, 255}},
    {"silhouette is a flat fill", {0, 0, 0, 1}, {0, 1, 0, 1}, BlendMode::Silhouette, {0, 255, 0, 255}},
};

// Makes a case name acceptable to GoogleTest, which allows no spaces in test names. It takes its
// argument by value and edits that copy.
std::string CaseName(std::string name) {
  for (char& ch : name)
    ch = ch == ' ' ? '_' : ch;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendTest,
                         ::testing::Combine(::testing::ValuesIn(kBlendCases), ::testing::Bool()),
                         [](const auto& info) {
                           return CaseName(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_textured" : "_untextured");
                         });

TEST_F(SdlRenderTest, TexturedDrawSamplesTheTextureAndMirrorsFlippedUvs) {
  // 4x4 texture in four 2x2 blocks: red, green / blue, white (straight alpha, opaque).
  std::vector<std::uint8_t> pixels(4 * 4 * 4);
  const Rgba blocks[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Integer division maps each texel to its block: x = 3, y = 1 gives 0 * 2 + 1 = 1, the green
      // one.
      const Rgba& c = blocks[(y / 2) * 2 + x / 2];
      for (int k = 0; k < 4; ++k)
        pixels[static_cast<std::size_t>((y * 4 + x) * 4 + k)] =
            static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
    }
  }
  const engine::TextureId texture = device_->CreateTexture(4, 4, pixels.data());
  device_->BeginFrame(Color::Black());
  device_->DrawQuad(texture, Rect{0, 0, 64, 64}, Rect{0, 0, 1, 1}, Color::White());
  // A UV rectangle starting at 1 with width -1 runs from right to left, so the left edge of the
  // quad shows the right edge of the texture.
  device_->DrawQuad(texture, Rect{64, 64, 64, 64}, Rect{1, 0, -1, 1}, Color::White());  // flipped in x
  device_->EndFrame();
  const RgbaImage image = target_->ReadPixels();
  // Each texel covers 16 pixels, so 12 and 52 fall in the outermost texels, well away from the
  // block border at 32 where filtering could mix colours.
  EXPECT_TRUE(Near(PixelAt(image, 12, 12), blocks[0], 3));
  EXPECT_TRUE(Near(PixelAt(image, 52, 12), blocks[1], 3));
  EXPECT_TRUE(Near(PixelAt(image, 12, 52), blocks[2], 3));
  EXPECT_TRUE(Near(PixelAt(image, 52, 52), blocks[3], 3));
  EXPECT_TRUE(Near(PixelAt(image, 64 + 12, 64 + 12), blocks[1], 3));
  EXPECT_TRUE(Near(PixelAt(image, 64 + 52, 64 + 12), blocks[0], 3));
}

TEST_F(SdlRenderTest, VertexColoursTintTheTexture) {
  const engine::TextureId texture = SolidTexture(2, 2, {255, 255, 255, 255});
  device_->BeginFrame(Color::Black());
  // A rotated quad takes the triangle path rather than a rectangle copy.
  device_->DrawQuad(
      texture,
      {engine::Vector2{64, 8}, engine::Vector2{120, 64}, engine::Vector2{64, 120}, engine::Vector2{8, 64}},
      Rect{0, 0, 1, 1}, Color{1, 0.5f, 0, 1});
  device_->EndFrame();
  const RgbaImage image = target_->ReadPixels();
  EXPECT_TRUE(Near(PixelAt(image, 64, 64), {255, 128, 0, 255}, 2));
  // Inside the bounding box of the rotated quad but outside the diamond itself, so filling the box
  // instead of the shape would fail here.
  EXPECT_TRUE(Near(PixelAt(image, 10, 10), {0, 0, 0, 255}, 0));
}

TEST_F(SdlRenderTest, UntexturedTrianglesIgnoreTheirUvs) {
  // Callers drawing flat colour leave uv at its default; a rectangle of such triangles must still fill.
  for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
    const Color red{1, 0, 0, 1};
    const engine::Vertex corners[4] = {{{10, 10}, red}, {{50, 10}, red}, {{50, 50}, red}, {{10, 50}, red}};
    // The two triangles share the diagonal from corner 0 to corner 2. The probe at (30, 30) lies
    // on that diagonal, where a seam between them would show.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device_->BeginFrame(Color::Black());
    device_->DrawTriangles(engine::kNoTexture, corners, indices, blend);
    device_->EndFrame();
    const RgbaImage image = target_->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(image, 30, 30), {255, 0, 0, 255}, 0)) << static_cast<int>(blend);
    EXPECT_TRUE(Near(PixelAt(image, 60, 60), {0, 0, 0, 255}, 0)) << static_cast<int>(blend);
  }
}

TEST_F(SdlRenderTest, SilhouetteFillsTheTextureAlphaWithTheFlatColour) {
  // Left half: opaque stripes of different colours; right half: transparent.
  constexpr int kSide = 8;
  std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide / 2; ++x) {
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kSide + x) * 4)];
      // The colours vary by row and column so that any trace of the texture's own colour would
      // show in the result. In the last row 40 * 7 = 280 wraps to 24, which still differs from the
      // other rows.
      p[0] = static_cast<std::uint8_t>(40 * y);
      p[1] = static_cast<std::uint8_t>(200 - 20 * x);
      p[2] = 90;
      p[3] = 255;
    }
  }
  const engine::TextureId texture = device_->CreateTexture(kSide, kSide, pixels.data());
  // Used before and after the texture update, so the two images differ only through the texture's
  // content.
  const auto draw = [&] {
    device_->BeginFrame(Color::Black());
    device_->DrawQuad(texture, Rect{0, 0, 128, 128}, Rect{0, 0, 1, 1}, Color{1, 0.25f, 0, 1},
                      BlendMode::Silhouette);
    device_->EndFrame();
    return target_->ReadPixels();
  };
  RgbaImage image = draw();
  // At 16 pixels a texel these are rows 0, 3 and 7. Column 20 falls in the opaque half and column
  // 110 in the transparent one.
  for (int y : {8, 60, 120}) {
    EXPECT_TRUE(Near(PixelAt(image, 20, y), {255, 64, 0, 255}, 2)) << "y " << y;
    EXPECT_TRUE(Near(PixelAt(image, 110, y), {0, 0, 0, 255}, 0)) << "y " << y;
  }

  // Updating the texture updates its silhouette too.
  std::vector<std::uint8_t> opaque(static_cast<std::size_t>(kSide / 2 * kSide) * 4, 255);
  // The source buffer holds just the updated rectangle, 4 x 8 texels packed without gaps, and not
  // the whole texture. Column 110 was black before this call and must take the flat colour
  // afterwards.
  ASSERT_TRUE(device_->UpdateTexture(texture, IntRect{kSide / 2, 0, kSide / 2, kSide}, opaque.data()));
  image = draw();
  EXPECT_TRUE(Near(PixelAt(image, 110, 60), {255, 64, 0, 255}, 2));
}

// An absent clip or viewport means no restriction, which differs from an empty rectangle. The
// lists hold pixels in output coordinates, whatever the viewport's origin.
struct ClipCase {
  const char* name;
  std::optional<IntRect> viewport;
  std::optional<IntRect> clip;
  std::vector<std::pair<int, int>> painted;
  std::vector<std::pair<int, int>> untouched;
};
void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.name;
}

class ClipTest : public SdlRenderTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, DrawsOnlyInsideViewportAndClip) {
  const ClipCase& c = GetParam();
  device_->SetViewport(c.viewport);
  device_->BeginFrame(Color::Black());
  // Set after BeginFrame, because starting a frame drops the clip. The viewport is set before it
  // and stays in force.
  device_->SetClipRect(c.clip);
  // Covers the whole output wherever the origin is.
  device_->FillRect(Rect{-200, -200, 600, 600}, Color{0, 1, 0, 1});
  device_->EndFrame();
  const RgbaImage image = target_->ReadPixels();
  for (auto [x, y] : c.painted)
    EXPECT_TRUE(Near(PixelAt(image, x, y), {0, 255, 0, 255}, 0)) << c.name << " " << x << "," << y;
  for (auto [x, y] : c.untouched)
    EXPECT_TRUE(Near(PixelAt(image, x, y), {0, 0, 0, 255}, 0)) << c.name << " " << x << "," << y;
}

// The probes sit on both sides of each border: a clip at 32 with width 32 paints 32 to 63 and
// leaves 31 and 64. A clip counts from the viewport's corner, so 8 inside a viewport at 64 starts
// at 72 and, being 16 wide, ends at 87. A clip of zero size lets nothing through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTest,
    ::testing::Values(
        ClipCase{"no clip", std::nullopt, std::nullopt, {{0, 0}, {127, 127}}, {}},
        ClipCase{"clip",
                 std::nullopt,
                 IntRect{32, 32, 32, 32},
                 {{32, 32}, {63, 63}},
                 {{31, 40}, {64, 40}, {40, 64}, {0, 0}}},
        ClipCase{
            "viewport", IntRect{64, 0, 64, 64}, std::nullopt, {{64, 0}, {127, 63}}, {{63, 10}, {100, 64}}},
        ClipCase{"clip inside viewport",
                 IntRect{64, 64, 64, 64},
                 IntRect{8, 8, 16, 16},
                 {{72, 72}, {87, 87}},
                 {{71, 80}, {88, 80}, {8, 8}}},
        ClipCase{"empty clip", std::nullopt, IntRect{10, 10, 0, 0}, {}, {{10, 10}, {64, 64}}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(SdlRenderTest, BeginFrameClearsTheWholeOutputAndDropsTheClip) {
  device_->SetViewport(IntRect{0, 0, 32, 32});
  device_->BeginFrame(Color::Black());
  // Left set on purpose at the end of the frame. If it carried over, the blue fill in the next
  // frame would stop at 4 and miss the probe at (20, 20).
  device_->SetClipRect(IntRect{0, 0, 4, 4});
  device_->EndFrame();
  device_->BeginFrame(Color{1, 0, 0, 1});
  device_->FillRect(Rect{0, 0, 32, 32}, Color{0, 0, 1, 1});
  device_->EndFrame();
  const RgbaImage image = target_->ReadPixels();
  EXPECT_TRUE(Near(PixelAt(image, 100, 100), {255, 0, 0, 255}, 0));  // cleared beyond the viewport
  EXPECT_TRUE(Near(PixelAt(image, 20, 20), {0, 0, 255, 255}, 0));    // clip from last frame gone
}

TEST_F(SdlRenderTest, OutputSizeFollowsTheBoundTarget) {
  OffscreenTarget wide(*device_, {200, 50});
  device_->SetTarget(&wide);
  EXPECT_EQ(device_->OutputSize(), (engine::IntSize{200, 50}));
  // A null target selects the renderer's own output, which the fixture creates at kSize x kSize.
  device_->SetTarget(nullptr);
  EXPECT_EQ(device_->OutputSize(), (engine::IntSize{kSize, kSize}));

  // Drawing to the renderer's own output (the surface) reads back the same way.
  device_->BeginFrame(Color{0, 0, 1, 1});
  device_->FillRect(Rect{0, 0, 10, 10}, Color{1, 1, 0, 1});
  device_->EndFrame();
  // Reads through the device rather than a target, since nothing is bound at this point.
  const RgbaImage image = device_->ReadPixels();
  ASSERT_EQ(image.width, kSize);
  EXPECT_TRUE(Near(PixelAt(image, 5, 5), {255, 255, 0, 255}, 0));
  EXPECT_TRUE(Near(PixelAt(image, 50, 50), {0, 0, 255, 255}, 0));
}

TEST_F(SdlRenderTest, QuadsSharingATextureAreSubmittedTogether) {
  const engine::TextureId a = SolidTexture(2, 2, {255, 255, 255, 255});
  // Same content as the first texture, so only the identity of the texture can split a batch.
  const engine::TextureId b = SolidTexture(2, 2, {255, 255, 255, 255});
  // Draws 50 quads in one frame and returns how many submissions that took. The counter runs on
  // across frames, hence the difference, and it is read after EndFrame so that quads still waiting
  // when the frame ends are counted.
  const auto submissions = [&](const std::function<void(int)>& drawQuad) {
    device_->BeginFrame(Color::Black());
    const long long before = device_->Stats().submissions;
    for (int i = 0; i < 50; ++i)
      drawQuad(i);
    device_->EndFrame();
    return device_->Stats().submissions - before;
  };
  const Rect uv{0, 0, 1, 1};
  EXPECT_EQ(submissions([&](int i) {
              device_->DrawQuad(a, Rect{float(i), 0, 4, 4}, uv, Color::White());
            }),
            1);
  EXPECT_EQ(submissions([&](int i) {
              // Consecutive quads never share a texture here, so nothing can be merged and 50
              // quads cost 50 submissions. Reordering them by texture would lower the count but
              // could change what covers what.
              device_->DrawQuad(i % 2 ? a : b, Rect{float(i), 0, 4, 4}, uv, Color::White());
            }),
            50);
  EXPECT_EQ(submissions([&](int i) {
              // The blend mode changes once, at quad 25, which splits the run into two submissions
              // even though the texture stays the same.
              device_->DrawQuad(a, Rect{float(i), 0, 4, 4}, uv, Color::White(),
                                i < 25 ? BlendMode::Normal : BlendMode::Additive);
            }),
            2);
}

TEST_F(SdlRenderTest, TextureIdsAreNeverReusedAndDestroyFreesThem) {
  const engine::TextureId first = SolidTexture(3, 5, {1, 2, 3, 4});
  EXPECT_EQ(device_->TextureSize(first), (engine::IntSize{3, 5}));
  device_->DestroyTexture(first);
  // A destroyed id is answered with an empty size instead of that of a later texture.
  EXPECT_EQ(device_->TextureSize(first), (engine::IntSize{}));
  // Null pixels are allowed for a valid size and still yield a real texture, which the count below
  // includes.
  const engine::TextureId second = device_->CreateTexture(2, 2, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(device_->Stats().textures, 1u);
  device_->DestroyTexture(engine::kNoTexture);  // ignored
  // An id that was never handed out must leave the existing texture alone.
  device_->DestroyTexture(9999);
  EXPECT_EQ(device_->Stats().textures, 1u);
}

// The same invalid calls must be reported by this device exactly when the null device reports them.
struct MisuseCase {
  const char* name;
  // Takes the base interface so that the same callable can run on both devices. The id passed in
  // is a valid 2 x 2 texture of the device being called.
  std::function<bool(engine::RenderDevice&, engine::TextureId)> call;  // returns the call's result
};
void PrintTo(const MisuseCase& c, std::ostream* os) {
  *os << c.name;
}

class MisuseTest : public SdlRenderTest, public ::testing::WithParamInterface<MisuseCase> {};

// Compares two things, the returned value and whether an error was logged. The wording and number
// of the messages may differ between the devices.
TEST_P(MisuseTest, MatchesTheNullDevice) {
  const MisuseCase& c = GetParam();
  engine::NullRenderDevice null({kSize, kSize});
  const std::uint8_t pixel[16] = {};
  // Each device gets its own texture, since an id has a meaning only for the device that issued
  // it.
  const engine::TextureId nullTexture = null.CreateTexture(2, 2, pixel);
  const engine::TextureId sdlTexture = device_->CreateTexture(2, 2, pixel);

  engine::Log::Clear();
  const bool nullResult = c.call(null, nullTexture);
  const bool nullLogged = engine::Log::Count(engine::LogLevel::Error) > 0;
  // Without clearing here, an error logged by the null device would be counted for the SDL device
  // too.
  engine::Log::Clear();
  const bool sdlResult = c.call(*device_, sdlTexture);
  const bool sdlLogged = engine::Log::Count(engine::LogLevel::Error) > 0;
  EXPECT_EQ(sdlResult, nullResult) << c.name;
  EXPECT_EQ(sdlLogged, nullLogged) << c.name;
}

const engine::Vertex kTriangle[3] = {
    {{0, 0}, Color::White()}, {{10, 0}, Color::White()}, {{0, 10}, Color::White()}};

// Wraps a draw in a frame so that a missing frame is not the error being reported. Draw calls
// return nothing, so the result is a constant true and these cases are decided by the log alone.
bool InFrame(engine::RenderDevice& device, const std::function<void()>& draw) {
  device.BeginFrame(Color::Black());
  draw();
  device.EndFrame();
  return true;
}

// Valid calls are in the table as well, so a device that reports too much fails just like one that
// reports too little.
INSTANTIATE_TEST_SUITE_P(
    Cases, MisuseTest,
    ::testing::Values(
        MisuseCase{
            "zero size texture",
            [](engine::RenderDevice& d, engine::TextureId) { return d.CreateTexture(0, 4, nullptr) != 0; }},
        MisuseCase{"update outside",
                   [](engine::RenderDevice& d, engine::TextureId t) {
                     const std::uint8_t px[16] = {};
                     // A 2 x 2 rectangle at (1, 1) reaches to 3 in a texture only 2 wide and high.
                     return d.UpdateTexture(t, IntRect{1, 1, 2, 2}, px);
                   }},
        MisuseCase{"update unknown",
                   [](engine::RenderDevice& d, engine::TextureId) {
                     const std::uint8_t px[4] = {};
                     return d.UpdateTexture(777, IntRect{0, 0, 1, 1}, px);
                   }},
        MisuseCase{"update inside",
                   [](engine::RenderDevice& d, engine::TextureId t) {
                     const std::uint8_t px[4] = {};
                     // Covers exactly the last texel, the furthest position that still fits.
                     return d.UpdateTexture(t, IntRect{1, 1, 1, 1}, px);
                   }},
        MisuseCase{"draw outside a frame",
                   [](engine::RenderDevice& d, engine::TextureId) {
                     d.DrawTriangles(engine::kNoTexture, kTriangle, {}, BlendMode::Normal);
                     return true;
                   }},
        MisuseCase{"text outside a frame",
                   [](engine::RenderDevice& d, engine::TextureId) {
                     d.DrawText({}, "hi", {0, 0}, Color::White(), engine::TextAlign::Left,
                                engine::VerticalAlign::Top, 0);
                     return true;
                   }},
        MisuseCase{"partial triangle",
                   [](engine::RenderDevice& d, engine::TextureId) {
                     return InFrame(d, [&] {
                       // Without indices the vertices are taken in threes, and two of them leave a
                       // triangle incomplete.
                       d.DrawTriangles(engine::kNoTexture, std::span(kTriangle, 2), {}, BlendMode::Normal);
                     });
                   }},
        MisuseCase{"index out of range",
                   [](engine::RenderDevice& d, engine::TextureId) {
                     // Three vertices allow indices 0 to 2, so 3 is the first value out of range.
                     const int indices[3] = {0, 1, 3};
                     return InFrame(d, [&] {
                       d.DrawTriangles(engine::kNoTexture, kTriangle, indices, BlendMode::Normal);
                     });
                   }},
        MisuseCase{"unknown texture",
                   [](engine::RenderDevice& d, engine::TextureId) {
                     return InFrame(d, [&] { d.DrawTriangles(4242, kTriangle, {}, BlendMode::Normal); });
                   }},
        MisuseCase{"valid draw",
                   [](engine::RenderDevice& d, engine::TextureId t) {
                     // Uses the silhouette mode with a real texture, so that path too is checked
                     // for errors it should not report.
                     return InFrame(d, [&] { d.DrawTriangles(t, kTriangle, {}, BlendMode::Silhouette); });
                   }}),
    [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace sdlbackend::testing
