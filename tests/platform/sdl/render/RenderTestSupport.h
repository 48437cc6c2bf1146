#pragma once
// Shared set-up for the SDL render tests: a software renderer on a memory surface (no window, the
// dummy video driver), a device on it, and an off-screen target to draw into and read back.
// With VALDROME_TEST_WINDOW_RENDERER=1 (and a display, e.g. xvfb-run with SDL_VIDEODRIVER=x11) the
// same tests run on a hidden window's accelerated renderer instead.

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "platform/sdl/render/OffscreenTarget.h"
#include "platform/sdl/render/SdlRenderDevice.h"

namespace sdlbackend::testing {

using Rgba = std::array<int, 4>;

inline Rgba PixelAt(const RgbaImage& image, int x, int y) {
  const auto p = image.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// True when every channel is within `tolerance` of the expected value.
inline ::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (std::size_t c = 0; c < 4; ++c) {
    if (std::abs(actual[c] - expected[c]) > tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << actual[0] << "," << actual[1] << "," << actual[2] << "," << actual[3]
             << ") expected (" << expected[0] << "," << expected[1] << "," << expected[2] << ","
             << expected[3] << ") +-" << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

inline Rgba ToRgba(const engine::Color& c) {
  const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

class SdlRenderTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 128;

  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // the environment variable still wins
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    if (std::getenv("VALDROME_TEST_WINDOW_RENDERER") != nullptr) {
      window_ = SDL_CreateWindow("sdl_tests", 0, 0, kSize, kSize, SDL_WINDOW_HIDDEN);
      ASSERT_NE(window_, nullptr) << SDL_GetError();
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    } else {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
      ASSERT_NE(surface_, nullptr) << SDL_GetError();
      renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    device_ = std::make_unique<SdlRenderDevice>(renderer_);
    target_ = std::make_unique<OffscreenTarget>(*device_, engine::IntSize{kSize, kSize});
    ASSERT_TRUE(target_->valid());
    device_->SetTarget(target_.get());
    engine::Log::Clear();
    engine::SpriteLibrary::I().Clear();
  }

  void TearDown() override {
    target_.reset();
    device_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    engine::SpriteLibrary::I().Clear();
  }

  // A width x height texture of one colour.
  engine::TextureId SolidTexture(int width, int height, Rgba color) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      for (std::size_t c = 0; c < 4; ++c)
        pixels[i + c] = static_cast<std::uint8_t>(color[c]);
    }
    return device_->CreateTexture(width, height, pixels.data());
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
  std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace sdlbackend::testing
