#pragma once
// Pixels the software rasteriser draws with and into. A texel is one std::uint32_t holding
// R | G << 8 | B << 16 | A << 24, so its bytes lie in memory as R, G, B, A (SDL_PIXELFORMAT_RGBA32
// on the little-endian machines the game runs on). Textures keep premultiplied alpha, which makes
// bilinear filtering free of dark fringes and blending one multiply per channel.

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/render/LargePageAllocator.h"
#include "platform/sdl/render/TexelRowSummary.h"

namespace sdlbackend {

static_assert(std::endian::native == std::endian::little, "texels are packed for little-endian byte order");

// Packs four 0..255 channels.
constexpr std::uint32_t PackRgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

// Straight-alpha channels to a premultiplied texel, rounded.
std::uint32_t PremultipliedTexel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

enum class TextureFilter {
  Nearest,  // one texel per pixel (glyph pages, drawn at whole pixels)
  Linear,   // bilinear between the four nearest texels, clamped at the edges
};

class CpuTexture {
 public:
  // A width x height texture (both positive) from tightly packed straight-alpha RGBA8 rows, top
  // to bottom; null `rgba` gives a fully transparent one.
  CpuTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter);
  // A width x height texture of coverage alone, one byte a texel: white whose alpha is the byte.
  // A quarter of the memory for glyph pages; always sampled Nearest. Starts transparent.
  static CpuTexture Coverage(int width, int height);

  // Overwrites `region` (which the caller has checked lies inside) from region.w * region.h
  // straight-alpha RGBA8 pixels.
  void Update(const engine::IntRect& region, const std::uint8_t* rgba);
  // For coverage textures: overwrites `region` from region.w * region.h coverage bytes.
  void UpdateCoverage(const engine::IntRect& region, const std::uint8_t* alpha);
  // For coverage textures: adds transparent rows at the bottom up to `height` (not smaller).
  void Extend(int height);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFilter filter() const { return filter_; }
  bool IsCoverage() const { return coverage_; }
  // width * height premultiplied texels, rows top to bottom; empty for coverage textures.
  const std::uint32_t* texels() const { return texels_.data(); }
  // width * height coverage bytes of a coverage texture, rows top to bottom.
  const std::uint8_t* coverage() const { return alpha_.data(); }
  // Where the texels hold anything (kept up to date by Update; empty for coverage textures).
  const TexelRowSummary& summary() const { return summary_; }

 private:
  int width_;
  int height_;
  TextureFilter filter_;
  bool coverage_ = false;
  std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> texels_;
  std::vector<std::uint8_t> alpha_;
  TexelRowSummary summary_;
};

}  // namespace sdlbackend
