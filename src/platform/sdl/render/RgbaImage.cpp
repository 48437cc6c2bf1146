/*
 * Makes, reads and combines straight-alpha RGBA8 images and writes them as PNG through SDL_image.
 * Blit replaces whole row pieces, while Over blends pixel by pixel; both limit themselves to the
 * part of the source that lands inside the destination.
 */
#include "platform/sdl/render/RgbaImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace sdlbackend {

RgbaImage RgbaImage::Blank(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  RgbaImage image;
  image.width = width;
  image.height = height;
  // Each side is widened before multiplying, so the byte count of a large image does not overflow
  // int.
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  return image;
}

std::array<std::uint8_t, 4> RgbaImage::At(int x, int y) const {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void RgbaImage::Blit(const RgbaImage& source, int x, int y) {
  const int left = std::max(0, x);
  const int top = std::max(0, y);
  const int right = std::min(width, x + source.width);
  const int bottom = std::min(height, y + source.height);
  if (left >= right || top >= bottom) return;
  const std::size_t rowBytes = static_cast<std::size_t>(right - left) * 4;
  for (int row = top; row < bottom; ++row) {
    // Subtracting x and y turns destination positions into source positions: with x = -3, left is
    // 0 and copying starts at source column 3.
    const std::size_t from = (static_cast<std::size_t>(row - y) * static_cast<std::size_t>(source.width) +
                              static_cast<std::size_t>(left - x)) *
                             4;
    const std::size_t to =
        (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(left)) *
        4;
    std::memcpy(pixels.data() + to, source.pixels.data() + from, rowBytes);
  }
}

bool SavePng(const RgbaImage& image, const std::filesystem::path& file) {
  if (image.Empty()) {
    engine::Log::Error("SavePng '{}': the image is empty", file.string());
    return false;
  }
  // The surface only borrows the pixels; IMG_SavePNG reads them during the call.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    engine::Log::Error("SavePng '{}': cannot wrap the pixels: {}", file.string(), SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!saved) engine::Log::Error("SavePng '{}': {}", file.string(), IMG_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

void RgbaImage::Over(const RgbaImage& source, int x, int y) {
  for (int sy = 0; sy < source.height; ++sy) {
    for (int sx = 0; sx < source.width; ++sx) {
      const int dx = x + sx;
      const int dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= width || dy >= height) continue;
      const std::uint8_t* s = &source.pixels[static_cast<std::size_t>((sy * source.width + sx) * 4)];
      std::uint8_t* d = &pixels[static_cast<std::size_t>((dy * width + dx) * 4)];
      const float a = static_cast<float>(s[3]) / 255.0f;
      const float da = static_cast<float>(d[3]) / 255.0f;
      // This is the alpha of the two layers together. Straight colours have to be weighted by
      // their alpha and divided by this sum: with both alphas at one half, out is 0.75 and a
      // channel of 255 over 0 becomes 127.5 / 0.75 = 170.
      const float out = a + da * (1.0f - a);
      for (int c = 0; c < 3; ++c) {
        const float mixed =
            out > 0 ? (static_cast<float>(s[c]) * a + static_cast<float>(d[c]) * da * (1.0f - a)) / out : 0;
        // The cast drops the fraction, so results round down.
        d[c] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 255.0f));
      }
      d[3] = static_cast<std::uint8_t>(std::clamp(out * 255.0f, 0.0f, 255.0f));
    }
  }
}

}  // namespace sdlbackend
