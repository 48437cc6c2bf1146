/*
 * Converts straight-alpha RGBA bytes to premultiplied texels and keeps them, or keeps bare
 * coverage bytes, in row-major arrays. Colour writes go through Update, which also refreshes the
 * row summary. Coverage textures use a separate byte array and leave the texel array empty, so the
 * two kinds of update must not be mixed.
 */
#include "platform/sdl/render/CpuTexture.h"

#include <algorithm>
#include <cstddef>

#include "platform/sdl/render/TextureRegion.h"

namespace sdlbackend {
namespace {

std::uint32_t MulByte(std::uint32_t x, std::uint32_t y) {
  // Adding t >> 8 turns the division by 256 into one by 255: for 255 and 200, t is 51128, t >> 8
  // is 199, and the result is 200.
  const std::uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;  // x * y / 255, rounded
}

}  // namespace

std::uint32_t PremultipliedTexel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (a == 255) return PackRgba(r, g, b, 255);
  // Hidden colour is discarded, so every fully transparent texel is exactly 0.
  if (a == 0) return 0;
  return PackRgba(MulByte(r, a), MulByte(g, a), MulByte(b, a), a);
}

CpuTexture::CpuTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter)
    : width_(width),
      height_(height),
      filter_(filter),
      texels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {
  // The summary needs its size before Update can report a region to it.
  summary_.Reset(width, height);
  if (rgba != nullptr) Update({0, 0, width, height}, rgba);
}

void CpuTexture::Update(const engine::IntRect& region, const std::uint8_t* rgba) {
  ForEachRegionRow(region, width_, rgba, [&](std::size_t first, const std::uint8_t* in) {
    std::uint32_t* out = texels_.data() + first;
    for (int x = 0; x < region.w; ++x, in += 4)
      out[x] = PremultipliedTexel(in[0], in[1], in[2], in[3]);
  });
  summary_.Update(texels_.data(), region.x, region.y, region.x + region.w, region.y + region.h);
}

CpuTexture CpuTexture::Coverage(int width, int height) {
  // The one-texel array made here is released below; only alpha_ holds pixels.
  CpuTexture texture(1, 1, nullptr, TextureFilter::Nearest);
  texture.width_ = width;
  texture.height_ = height;
  texture.coverage_ = true;
  texture.texels_.clear();
  texture.texels_.shrink_to_fit();
  texture.summary_ = {};
  texture.alpha_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return texture;
}

void CpuTexture::UpdateCoverage(const engine::IntRect& region, const std::uint8_t* alpha) {
  for (int row = 0; row < region.h; ++row) {
    const std::size_t first = static_cast<std::size_t>(region.y + row) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(region.x);
    std::copy_n(alpha + static_cast<std::size_t>(row) * static_cast<std::size_t>(region.w),
                static_cast<std::size_t>(region.w), alpha_.begin() + static_cast<std::ptrdiff_t>(first));
  }
}

void CpuTexture::Extend(int height) {
  height_ = height;
  // The width stays the same, so existing bytes keep their index and the new rows follow them.
  // Growing may move the array, which invalidates earlier coverage() pointers.
  alpha_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height), 0);
}

}  // namespace sdlbackend
