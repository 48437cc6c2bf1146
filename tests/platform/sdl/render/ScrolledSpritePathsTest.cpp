// A scrolled sprite looks the same on both drawing paths of the desktop device: the CPU
// rasteriser and the renderer's own triangles.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"

namespace sdlbackend::testing {
namespace {

constexpr int kWidth = 160, kHeight = 80;

// Sets up only the video subsystem, because each draw builds its own renderer and device with the
// rasteriser under test and an output size that differs from the shared fixture's.
class ScrolledSpritePathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // A 16 x 8 picture, red on its left half and blue on its right, drawn over the whole output
  // (one texel = 10 pixels) with its texture shifted by `offset`.
  static RgbaImage Draw(bool cpu, engine::Vector2 offset) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    RgbaImage image;
    {
      SdlRenderDeviceOptions options;
      options.cpuRasterizer = cpu;
      // The device and target live in this inner block so that they are destroyed before the
      // renderer and surface they depend on. The image is declared outside it to survive.
      SdlRenderDevice device(renderer, options);
      OffscreenTarget target(device, {kWidth, kHeight});
      device.SetTarget(&target);
      std::vector<std::uint8_t> pixels(16 * 8 * 4);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
          std::uint8_t* p = &pixels[static_cast<std::size_t>((y * 16 + x) * 4)];
          // Green is not written, as the vector starts out zeroed.
          p[0] = x < 8 ? 255 : 0;
          p[2] = x < 8 ? 0 : 255;
          p[3] = 255;
        }
      }
      engine::Sprite picture;
      picture.texture = device.CreateTexture(16, 8, pixels.data());
      picture.pixelSize = {16, 8};
      // 16 texels / 0.1 = 160 units wide and 8 / 0.1 = 80 high. With an orthographic half height
      // of 40 the camera also shows 80 units over 80 pixels, so one unit is one pixel.
      picture.pixelsPerUnit = 0.1f;

      engine::Engine engine;
      engine::GameObject* camGo = engine::GameObject::Create("Camera");
      camGo->transform()->SetPosition({0, 0, -10});
      camGo->AddComponent<engine::Camera>()->orthographicSize = kHeight / 2.0f;
      auto* sprite = engine::GameObject::Create("Layer")->AddComponent<engine::SpriteRenderer>();
      // The renderer component holds the address of a local, so the picture must outlive the
      // objects that draw it.
      sprite->sprite = &picture;
      sprite->textureOffset = offset;
      engine::RenderPipeline::I().Render(device, {kWidth, kHeight}, engine::Color::Black());
      image = target.ReadPixels();
      engine::Object::Destroy(camGo);
      engine::Object::Destroy(sprite->gameObject());
      // This tick follows both Destroy calls while the engine, the picture and the device still
      // exist.
      engine.Tick(0.016f);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return image;
  }
};

TEST_F(ScrolledSpritePathsTest, BothPathsShowThePictureShiftedAndWrapped) {
  struct Case {
    const char* what;
    engine::Vector2 offset;
    // Colour at pixels 30, 72 and 128 of 160 across.
    Rgba at30, at72, at128;
  };
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  // The sampled position is x / 160 + offset, wrapped into 0 to 1, and is red below 0.5. For an
  // offset of 0.25, pixel 30 gives 0.4375 (red), pixel 72 gives 0.7 (blue) and pixel 128 gives
  // 1.05, which wraps to 0.05 (red). A negative offset wraps the other way: 0.1875 - 0.25 becomes
  // 0.9375, blue.
  const Case cases[] = {
      {"still", {0, 0}, red, red, blue},
      {"half a picture", {0.5f, 0}, blue, blue, red},
      {"a quarter", {0.25f, 0}, red, blue, red},
      {"a quarter the other way", {-0.25f, 0}, blue, red, blue},
  };
  for (bool cpu : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(cpu ? "cpu, " : "renderer, ") + c.what);
      const RgbaImage image = Draw(cpu, c.offset);
      ASSERT_EQ(image.width, kWidth);
      EXPECT_TRUE(Near(PixelAt(image, 30, 40), c.at30, 8));
      EXPECT_TRUE(Near(PixelAt(image, 72, 40), c.at72, 8));
      EXPECT_TRUE(Near(PixelAt(image, 128, 40), c.at128, 8));
    }
  }
}

}  // namespace
}  // namespace sdlbackend::testing
