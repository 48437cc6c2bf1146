/*
 * Tests the life of an off-screen target: drawing into it, reading it back, saving it as a PNG,
 * and binding or unbinding it on the device. The fixture supplies a bound target of kSize x kSize,
 * and the tests add further targets on the same device to see how the binding reacts.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "RenderTestSupport.h"

namespace sdlbackend::testing {
namespace {

using engine::Color;
using engine::Rect;

TEST_F(SdlRenderTest, SavedPngHoldsTheTargetsPixels) {
  device_->BeginFrame(Color{0.25f, 0.5f, 0.75f, 1});
  device_->FillRect(Rect{10, 10, 20, 30}, Color{1, 0, 0, 1});
  device_->EndFrame();
  const RgbaImage drawn = target_->ReadPixels();
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("valdrome_target_" + std::to_string(SDL_GetTicks64()) + ".png");
  ASSERT_TRUE(target_->SavePng(file));

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader picks a surface format to suit the file, so the pixels are brought to RGBA byte
  // order before the bytes are compared.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, kSize);
  EXPECT_EQ(rgba->h, kSize);
  bool same = true;
  for (int y = 0; y < rgba->h && same; ++y) {
    // Surface rows lie pitch bytes apart and may be padded, whereas the rows read back are packed
    // at kSize * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    same = std::equal(row, row + kSize * 4, drawn.pixels.begin() + y * kSize * 4);
  }
  SDL_FreeSurface(rgba);
  std::filesystem::remove(file);
  EXPECT_TRUE(same);
  EXPECT_TRUE(Near(PixelAt(drawn, 15, 15), {255, 0, 0, 255}, 0));
}

TEST_F(SdlRenderTest, ReadingAnUnboundTargetKeepsTheBoundOne) {
  OffscreenTarget other(*device_, {16, 16});
  device_->SetTarget(&other);
  device_->BeginFrame(Color{0, 1, 0, 1});
  device_->EndFrame();
  device_->SetTarget(target_.get());
  // This viewport belongs to the fixture's target, and reading the other one must not be cropped
  // by it.
  device_->SetViewport(engine::IntRect{4, 4, 8, 8});

  const RgbaImage image = other.ReadPixels();
  ASSERT_EQ(image.width, 16);
  EXPECT_TRUE(Near(PixelAt(image, 0, 0), {0, 255, 0, 255}, 0));  // the whole target, not the viewport
  EXPECT_EQ(device_->Target(), target_.get());
  EXPECT_EQ(device_->OutputSize(), (engine::IntSize{kSize, kSize}));
}

TEST_F(SdlRenderTest, DestroyedTargetUnbindsItself) {
  {
    // The inner scope destroys the target while it is still bound, after which the device must
    // fall back to the renderer's own output.
    OffscreenTarget scoped(*device_, {8, 8});
    device_->SetTarget(&scoped);
  }
  EXPECT_EQ(device_->Target(), nullptr);
  EXPECT_EQ(device_->OutputSize(), (engine::IntSize{kSize, kSize}));
}

TEST_F(SdlRenderTest, TargetWithoutAreaIsInvalid) {
  OffscreenTarget empty(*device_, {0, 10});
  EXPECT_FALSE(empty.valid());
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "0x10"));
  EXPECT_TRUE(empty.ReadPixels().Empty());
  EXPECT_FALSE(empty.SavePng(std::filesystem::temp_directory_path() / "valdrome_never.png"));
}

}  // namespace
}  // namespace sdlbackend::testing
