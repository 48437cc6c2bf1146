/*
 * Draws the same pictures through two paths of SdlRenderDevice, its CPU rasterizer and SDL's own
 * software renderer, and compares the pixels that come back. SoftwareSetup owns one complete
 * stack, from memory surface to optional offscreen target, and the fixture keeps SDL's video
 * subsystem up around it. A test usually builds one setup per path, draws between BeginFrame and
 * EndFrame, then reads the image. Besides the look of a frame, the tests cover texture updates in
 * the middle of a frame, independence from the thread count, and the byte counts kept for
 * textures.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"

namespace sdlbackend::testing {
namespace {

using engine::BlendMode;
using engine::Color;
using engine::Rect;
using engine::Vector2;

// Both sizes are multiples of 8, so the block comparison further down covers the picture with no
// partial blocks at the edges.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A software renderer on a memory surface with a device and a target, made with chosen options.
class SoftwareSetup {
 public:
  // Without a target the device draws to the renderer's own output, which lets a test look at
  // presentation and at read-back from that output.
  explicit SoftwareSetup(SdlRenderDeviceOptions options, bool withTarget = true) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    device_ = std::make_unique<SdlRenderDevice>(renderer_, options);
    if (withTarget) {
      target_ = std::make_unique<OffscreenTarget>(*device_, engine::IntSize{kWidth, kHeight});
      device_->SetTarget(target_.get());
    }
  }
  // Teardown runs against the order of construction: the target was made from the device, the
  // device uses the renderer, and the renderer draws on the surface. The explicit resets are
  // needed because members are destroyed only after this body, when the renderer would already be
  // gone.
  ~SoftwareSetup() {
    target_.reset();
    device_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  SdlRenderDevice& device() { return *device_; }
  SDL_Surface* surface() { return surface_; }
  RgbaImage Read() { return target_ ? target_->ReadPixels() : device_->ReadPixels(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
  std::unique_ptr<OffscreenTarget> target_;
};

class CpuRenderPathTest : public ::testing::Test {
 protected:
  // The hint has to be set before the subsystem starts, since that is when SDL picks its video
  // driver. Setups are locals of the test bodies, so they are destroyed before TearDown shuts
  // video down.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::Log::Clear();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  static SdlRenderDeviceOptions Options(bool cpu, int threads = 0) {
    SdlRenderDeviceOptions options;
    options.cpuRasterizer = cpu;
    options.rasterThreads = threads;
    return options;
  }

  // A soft round spot with a dark outline: smooth alpha, opaque and empty texels.
  static std::vector<std::uint8_t> SpotPixels(int side) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side) * 4, 0);
    const float centre = (side - 1) / 2.0f;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        // Distance from the centre as a share of the half width: about 0 in the middle, 1 at the
        // middle of each edge, and about 1.41 in the corners.
        const float r = std::hypot(x - centre, y - centre) / centre;
        std::uint8_t* p = &pixels[static_cast<std::size_t>((y * side + x) * 4)];
        p[0] = static_cast<std::uint8_t>(r > 0.8f ? 30 : 240);
        p[1] = static_cast<std::uint8_t>(200 - 100 * std::min(r, 1.0f));
        // Blue rises with x, so a mirrored sprite would look different. The sum fits a byte up to
        // x = 97; the 24-texel spot reaches 106.
        p[2] = static_cast<std::uint8_t>(60 + 2 * x);
        // Opaque up to r = 5/6, then a linear fade to nothing at r = 1. The dark outline starts at
        // 0.8, so it lies mostly inside the fade, and the corners stay fully transparent.
        p[3] = static_cast<std::uint8_t>(std::clamp((1.0f - r) * 6.0f, 0.0f, 1.0f) * 255);
      }
    }
    return pixels;
  }

  // Rotated and scaled sprites, additive glows, a silhouette, flat fills and text.
  static void DrawScene(SdlRenderDevice& device) {
    const std::vector<std::uint8_t> spot = SpotPixels(24);
    const engine::TextureId texture = device.CreateTexture(24, 24, spot.data());
    device.BeginFrame(Color{0.1f, 0.12f, 0.2f, 1});
    device.FillRect(Rect{0, 90, kWidth, 30}, Color{0.3f, 0.25f, 0.2f, 1});
    // Twelve sprites in two rows of six, each with its own angle. For i = 7 the centre is (44,
    // 70), the half size 14 and the angle 3.5 radians.
    for (int i = 0; i < 12; ++i) {
      const float angle = static_cast<float>(i) * 0.5f;
      const Vector2 centre{20.0f + static_cast<float>(i % 6) * 24.0f,
                           30.0f + static_cast<float>(i / 6) * 40.0f};
      const float half = 10.0f + static_cast<float>(i % 3) * 4.0f;
      const Vector2 right{std::cos(angle) * half, std::sin(angle) * half};
      // This is `right` turned by a quarter, so the sprite stays square at any angle. The corners
      // then go round from top left to top right, bottom right and bottom left, seen in the
      // sprite's own frame.
      const Vector2 down{-right.y, right.x};
      device.DrawQuad(
          texture,
          {centre - right - down, centre + right - down, centre + right + down, centre - right + down},
          Rect{0, 0, 1, 1}, Color::White());
    }
    device.DrawQuad(texture, Rect{100, 60, 40, 40}, Rect{0, 0, 1, 1}, Color{0.4f, 0.8f, 1, 0.7f},
                    BlendMode::Additive);
    device.DrawQuad(texture, Rect{10, 70, 30, 30}, Rect{0, 0, 1, 1}, Color{1, 0.2f, 0.1f, 1},
                    BlendMode::Silhouette);
    device.DrawText({18, true}, "Round 2", {80, 100}, Color{1, 0.9f, 0.4f, 1}, engine::TextAlign::Center,
                    engine::VerticalAlign::Top, 0);
    device.EndFrame();
    // The texture is released only after EndFrame, when no draw of this frame can still need it.
    device.DestroyTexture(texture);
  }
};

// Both setups sit on SDL's software renderer, so the option alone makes the difference.
TEST_F(CpuRenderPathTest, SoftwareRenderersDrawWithTheCpuRasterizerUnlessAskedNot) {
  SoftwareSetup cpu(Options(true));
  SoftwareSetup sdl(Options(false));
  EXPECT_TRUE(cpu.device().UsesCpuRasterizer());
  EXPECT_FALSE(sdl.device().UsesCpuRasterizer());
}

TEST_F(CpuRenderPathTest, FrameLooksLikeTheRenderersOwnDrawing) {
  SoftwareSetup cpu(Options(true));
  SoftwareSetup sdl(Options(false));
  DrawScene(cpu.device());
  DrawScene(sdl.device());
  const RgbaImage a = cpu.Read(), b = sdl.Read();
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  // Seen from a little way off (8x8 pixel blocks) the two pictures agree. The renderer's own
  // triangle path samples rotated sprites about half a texel off the pixel centres (the
  // accelerated renderer and this one sample at the centres), so block edges may differ a little.
  constexpr int kBlock = 8;
  // 20 x 15 blocks with 4 channels each, 1200 values in all.
  constexpr int kChannelBlocks = kWidth / kBlock * kHeight / kBlock * 4;
  int off = 0;
  long long total = 0;
  for (int by = 0; by < kHeight; by += kBlock) {
    for (int bx = 0; bx < kWidth; bx += kBlock) {
      for (std::size_t c = 0; c < 4; ++c) {
        int sumA = 0, sumB = 0;
        for (int y = by; y < by + kBlock; ++y) {
          for (int x = bx; x < bx + kBlock; ++x) {
            sumA += PixelAt(a, x, y)[c];
            sumB += PixelAt(b, x, y)[c];
          }
        }
        // The difference of the two block means, cut down to a whole number. Sums that differ by
        // 1087 give 16 and still pass the limit below; 1088 gives 17 and counts as off.
        const int difference = std::abs(sumA - sumB) / (kBlock * kBlock);
        total += difference;
        if (difference > 16) ++off;
      }
    }
  }
  // The two limits catch different faults: the mean notices a slight shift over the whole picture,
  // while the count notices a few badly wrong blocks that the mean would hide. Fewer than 100 of
  // the 1200 values may be off.
  EXPECT_LT(static_cast<double>(total) / kChannelBlocks, 4.0);
  EXPECT_LT(off, kChannelBlocks / 12);
}

TEST_F(CpuRenderPathTest, ThreadCountDoesNotChangeAPixel) {
  SoftwareSetup one(Options(true, 1));
  DrawScene(one.device());
  const RgbaImage reference = one.Read();
  // The single-threaded image is the reference, and the comparison is exact: splitting the work
  // must leave no seam or rounding difference.
  for (int threads : {2, 3}) {
    SoftwareSetup many(Options(true, threads));
    DrawScene(many.device());
    EXPECT_TRUE(many.Read().pixels == reference.pixels) << threads << " threads";
  }
}

TEST_F(CpuRenderPathTest, FinishedFrameIsPresentedToTheRenderersOwnOutput) {
  SoftwareSetup setup(Options(true), false);
  setup.device().BeginFrame(Color{0, 0, 1, 1});
  setup.device().FillRect(Rect{10, 10, 20, 20}, Color{1, 1, 0, 1});
  setup.device().EndFrame();
  // The surface behind the renderer holds the frame once it is presented.
  SDL_Surface* surface = setup.surface();
  // Rows are stepped by the pitch, which may be larger than the width times 4.
  // SDL_PIXELFORMAT_RGBA32 names the byte order in memory, so p[0] is red on any platform.
  const auto pixel = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(Near(pixel(15, 15), {255, 255, 0, 255}, 0));
  EXPECT_TRUE(Near(pixel(50, 50), {0, 0, 255, 255}, 0));
}

TEST_F(CpuRenderPathTest, TextureChangedMidFrameKeepsWhatWasDrawnBefore) {
  SoftwareSetup setup(Options(true));
  SdlRenderDevice& device = setup.device();
  const std::vector<std::uint8_t> red = {255, 0, 0, 255}, green = {0, 255, 0, 255};
  const engine::TextureId texture = device.CreateTexture(1, 1, red.data());
  device.BeginFrame(Color::Black());
  device.DrawQuad(texture, Rect{0, 0, 20, 20}, Rect{0, 0, 1, 1}, Color::White());
  // The update falls between two draws of one frame. A path that puts off its drawing must still
  // give the first quad the old red texel, and the second the new green one.
  ASSERT_TRUE(device.UpdateTexture(texture, {0, 0, 1, 1}, green.data()));
  device.DrawQuad(texture, Rect{40, 0, 20, 20}, Rect{0, 0, 1, 1}, Color::White());
  device.EndFrame();
  const RgbaImage image = setup.Read();
  EXPECT_TRUE(Near(PixelAt(image, 10, 10), {255, 0, 0, 255}, 0));
  EXPECT_TRUE(Near(PixelAt(image, 50, 10), {0, 255, 0, 255}, 0));
}

// A 4x4 transparent texture whose region x 2..3, y 1..2 is overwritten with opaque green, drawn
// 10 pixels a texel. The silhouette on the renderer path is made after the update, from the
// pixels read back from the renderer.
TEST_F(CpuRenderPathTest, UpdatedRegionLandsAtItsPlaceOnBothPaths) {
  struct Case {
    const char* name;
    bool cpu;
    BlendMode blend;
    Rgba inside;
  };
  const std::vector<Case> cases = {
      {"cpu, normal", true, BlendMode::Normal, {0, 255, 0, 255}},
      {"cpu, silhouette", true, BlendMode::Silhouette, {255, 255, 255, 255}},
      {"renderer, normal", false, BlendMode::Normal, {0, 255, 0, 255}},
      {"renderer, silhouette", false, BlendMode::Silhouette, {255, 255, 255, 255}},
  };
  std::vector<std::uint8_t> green(2 * 2 * 4);
  // Only green and alpha are set; red and blue keep the zeros from the vector's construction.
  for (std::size_t i = 0; i < green.size(); i += 4) {
    green[i + 1] = 255;
    green[i + 3] = 255;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftwareSetup setup(Options(c.cpu));
    SdlRenderDevice& device = setup.device();
    const engine::TextureId texture = device.CreateTexture(4, 4, nullptr);
    ASSERT_TRUE(device.UpdateTexture(texture, {2, 1, 2, 2}, green.data()));
    device.BeginFrame(Color::Black());
    device.DrawQuad(texture, Rect{0, 0, 40, 40}, Rect{0, 0, 1, 1}, Color::White(), c.blend);
    device.EndFrame();
    const RgbaImage image = setup.Read();
    // At 10 pixels a texel, (35, 20) falls in column 3, row 2, inside the updated region. White is
    // expected for a silhouette because the tint is white and the texel's own green must not show.
    EXPECT_TRUE(Near(PixelAt(image, 35, 20), c.inside, 2));
    // These fall in texels (0, 0), (3, 0), (0, 2) and (3, 3), all outside the region. Texels
    // written at the texture's origin would show up at (2, 2).
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {37, 2}, {2, 20}, {37, 37}}) {
      EXPECT_TRUE(Near(PixelAt(image, x, y), {0, 0, 0, 255}, 2)) << x << "," << y;
    }
  }
}

TEST_F(CpuRenderPathTest, TextureBytesAreCountedByKindUntilDestroyed) {
  using engine::TextureKind;
  const std::size_t targetBytes = engine::RgbaBytes(kWidth, kHeight);
  for (bool cpu : {true, false}) {
    SCOPED_TRACE(cpu ? "cpu" : "renderer");
    SoftwareSetup setup(Options(cpu));
    SdlRenderDevice& device = setup.device();
    // Held by reference, so the same object shows each later change in the counts.
    const engine::TextureMemory& memory = device.textureMemory();
    EXPECT_EQ(memory.Bytes(TextureKind::RenderTarget), targetBytes);  // the setup's target
    EXPECT_EQ(memory.Bytes(TextureKind::Sprite), 0u);
    const engine::TextureId sprite = device.CreateTexture(8, 4, nullptr);
    const engine::TextureId glyphs = device.CreateTexture(16, 16, nullptr, TextureKind::Glyph);
    EXPECT_EQ(memory.Bytes(TextureKind::Sprite), 8u * 4 * 4);
    EXPECT_EQ(memory.Bytes(TextureKind::Glyph), 16u * 16 * 4);
    {
      // The block ends the second target's life, and its 400 bytes must leave the count with it.
      OffscreenTarget second(device, {10, 10});
      EXPECT_EQ(memory.Bytes(TextureKind::RenderTarget), targetBytes + 10 * 10 * 4);
    }
    EXPECT_EQ(memory.Bytes(TextureKind::RenderTarget), targetBytes);
    device.DestroyTexture(sprite);
    EXPECT_EQ(memory.Bytes(TextureKind::Sprite), 0u);
    EXPECT_EQ(memory.Bytes(TextureKind::Glyph), 16u * 16 * 4);
    device.DestroyTexture(glyphs);
    EXPECT_EQ(memory.Total(), targetBytes);
  }
}

// A texture's pixels live once: in the CpuTexture on the CPU path, only in the renderer on the
// other. A silhouette made mid-frame reads them back without disturbing the output, and a later
// region update reaches it.
TEST_F(CpuRenderPathTest, RendererPathKeepsNoCopyYetSilhouettesAndReadsStayRight) {
  // 4x4 texels of distinct alpha over a red that a silhouette must not show.
  std::vector<std::uint8_t> pixels(4 * 4 * 4);
  for (std::size_t i = 0; i < 16; ++i) {
    pixels[i * 4] = 200;
    pixels[i * 4 + 2] = 90;
    // Steps of 17 spread the 16 texels over the full range, from 0 to 15 x 17 = 255, with no
    // overflow.
    pixels[i * 4 + 3] = static_cast<std::uint8_t>(i * 17);
  }
  std::vector<std::uint8_t> reversed = pixels;
  for (std::size_t i = 0; i < 16; ++i)
    reversed[i * 4 + 3] = static_cast<std::uint8_t>(255 - i * 17);
  struct Case {
    const char* name;
    bool cpu;
    bool withTarget;
  };
  for (const Case& c : {Case{"cpu", true, true}, Case{"renderer, target", false, true},
                        Case{"renderer, own output", false, false}}) {
    SCOPED_TRACE(c.name);
    SoftwareSetup setup(Options(c.cpu), c.withTarget);
    SdlRenderDevice& device = setup.device();
    const engine::TextureId texture = device.CreateTexture(4, 4, pixels.data());
    EXPECT_EQ(device.Stats().cpuTextureBytes, c.cpu ? pixels.size() : 0u);
    device.BeginFrame(Color::Black());
    // A bystander drawn before the silhouettes. If making a mask disturbed the output, this
    // rectangle would no longer be pure blue at (110, 10).
    device.FillRect(Rect{100, 0, 20, 20}, Color{0, 0, 1, 1});
    device.DrawQuad(texture, Rect{0, 0, 40, 40}, Rect{0, 0, 1, 1}, Color::White(), BlendMode::Silhouette);
    // All the texels change between the two draws, so the second silhouette is right only if its
    // mask follows the update.
    ASSERT_TRUE(device.UpdateTexture(texture, {0, 0, 4, 4}, reversed.data()));
    device.DrawQuad(texture, Rect{40, 0, 40, 40}, Rect{0, 0, 1, 1}, Color::White(), BlendMode::Silhouette);
    // Read before EndFrame, so the pixels come from the frame still in progress, also when the
    // renderer's own output is the source.
    const RgbaImage image = setup.Read();
    device.EndFrame();
    EXPECT_TRUE(Near(PixelAt(image, 110, 10), {0, 0, 255, 255}, 0));
    // Bilinear sampling lets the next row's alpha in by a few steps; a mask that is missing or
    // stale would be off by far more.
    for (int i = 0; i < 16; ++i) {
      // The middle of each texel's 10-pixel square, where neighbours weigh least. Texel 6 lies at
      // (25, 15) with alpha 102: white over black gives 102 there, and 153 in the reversed copy 40
      // pixels to the right.
      const int x = (i % 4) * 10 + 5, y = (i / 4) * 10 + 5, a = i * 17;
      EXPECT_TRUE(Near(PixelAt(image, x, y), {a, a, a, 255}, 5)) << "texel " << i;
      EXPECT_TRUE(Near(PixelAt(image, x + 40, y), {255 - a, 255 - a, 255 - a, 255}, 5)) << "texel " << i;
    }
    // The mask is a second renderer texture; still nothing on the CPU side.
    EXPECT_EQ(device.textureMemory().Bytes(engine::TextureKind::Sprite), pixels.size() * (c.cpu ? 1 : 2));
    EXPECT_EQ(device.Stats().cpuTextureBytes, c.cpu ? pixels.size() : 0u);
  }
}

TEST_F(CpuRenderPathTest, TextLandsWhereTheRendererPutsItWithTheSameInk) {
  SoftwareSetup cpu(Options(true));
  SoftwareSetup sdl(Options(false));
  // One routine draws for both setups, so the path is the only difference. The offset viewport and
  // the two centred lines bring placement into the comparison as well as glyph shapes.
  const auto draw = [](SoftwareSetup& setup) {
    setup.device().BeginFrame(Color::Black());
    setup.device().SetViewport(engine::IntRect{8, 6, 140, 100});
    setup.device().DrawText({20, false}, "HP 8 640\nKI 48%", {70, 50}, Color{1, 0.5f, 0, 1},
                            engine::TextAlign::Center, engine::VerticalAlign::Middle, 0);
    setup.device().EndFrame();
    return setup.Read();
  };
  const RgbaImage a = draw(cpu), b = draw(sdl);
  int inked = 0, differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba p = PixelAt(a, x, y);
      // The ground is black and the text colour has full red, so red above 0 marks ink.
      if (p[0] > 0) ++inked;
      if (!Near(p, PixelAt(b, x, y), 2)) ++differing;
    }
  }
  // Without this lower bound, two blank images would agree and the test would pass.
  EXPECT_GT(inked, 200);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace sdlbackend::testing
