#include "platform/sdl/render/CpuTexture.h"

#include <cstddef>

#include "platform/sdl/render/TextureRegion.h"

namespace sdlbackend {
namespace {

std::uint32_t MulByte(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;  // x * y / 255, rounded
}

}  // namespace

std::uint32_t PremultipliedTexel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  if (a == 255) return PackRgba(r, g, b, 255);
  if (a == 0) return 0;
  return PackRgba(MulByte(r, a), MulByte(g, a), MulByte(b, a), a);
}

CpuTexture::CpuTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter)
    : width_(width),
      height_(height),
      filter_(filter),
      texels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {
  if (rgba != nullptr) Update({0, 0, width, height}, rgba);
}

void CpuTexture::Update(const engine::IntRect& region, const std::uint8_t* rgba) {
  ForEachRegionRow(region, width_, rgba, [&](std::size_t first, const std::uint8_t* in) {
    std::uint32_t* out = texels_.data() + first;
    for (int x = 0; x < region.w; ++x, in += 4)
      out[x] = PremultipliedTexel(in[0], in[1], in[2], in[3]);
  });
}

}  // namespace sdlbackend
