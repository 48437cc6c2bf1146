#pragma once
// The software rasteriser's inner loops: one horizontal run of pixels sampled, tinted and blended
// with 8-bit integer arithmetic. Internal to SoftwareRasterizer.cpp (and its tests); texels and
// pixels are packed as described in CpuTexture.h.

#include <cstdint>

namespace sdlbackend::raster {

enum class Sampling {
  Solid,          // no texture: every pixel starts from SpanSetup::solid
  Nearest,        // the texel under the pixel centre
  NearestInside,  // the same, for spans known to sample only inside the texture (no clamping)
  Linear,         // bilinear, clamped at the texture edges
};

enum class Tint {
  None,      // the texture as it is (white vertex colour)
  Constant,  // one colour for the whole primitive (SpanSetup::tint)
  Varying,   // colours interpolated across the primitive (SpanStart::color)
};

struct SpanSetup {
  const std::uint32_t* texels = nullptr;
  int texWidth = 0;
  int texHeight = 0;
  std::uint32_t solid = 0xFFFFFFFFu;             // premultiplied colour of untextured pixels
  std::uint32_t tint[4] = {256, 256, 256, 256};  // r, g, b, a multipliers, 256 = 1
};

struct SpanStart {
  // Texel coordinates of the first pixel's centre in 16.16 fixed point, and their steps per pixel
  // to the right.
  std::int64_t u = 0, v = 0, du = 0, dv = 0;
  // Straight r, g, b, a of the first pixel in 16.16 (0..255 range) and their steps, for Varying.
  std::int32_t color[4] = {}, dColor[4] = {};
};

// Draws `count` pixels starting at `pixels`.
using SpanFunction = void (*)(std::uint32_t* pixels, int count, const SpanSetup& setup,
                              const SpanStart& start);

// The loop for a combination; sampling is Solid, Nearest or NearestInside. `mask` uses only the texture's
// alpha (the silhouette mode); `additive` adds the tinted colour instead of blending it over.
SpanFunction SelectSpan(Sampling sampling, bool mask, Tint tint, bool additive);

// Where one column of an axis-aligned rectangle samples its texture row: the left texel, the one
// right of it and the weight of the right one (0..255). Columns are the same on every row, so a
// rectangle works them out once.
struct RowColumn {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::uint32_t weight = 0;
};

// Draws `count` pixels of a rectangle row from `row`, a texture row (Nearest) or two rows already
// blended vertically (Linear): pixel i samples `columns[i]`. Tint is None or Constant; sampling
// Nearest or Linear.
using RowFunction = void (*)(std::uint32_t* pixels, int count, const std::uint32_t* row,
                             const RowColumn* columns, const SpanSetup& setup);

RowFunction SelectRow(Sampling sampling, bool mask, Tint tint, bool additive);

// Linear rectangle rows whose every column reads two neighbouring texels: pixel i is
// Lerp(row[offsets[i]], row[offsets[i] + 1], w), w 0..256 and weights[i] = SpreadWeight(w). One
// load fetches both texels, which is most of the cost of a stretched layer.
using PairRowFunction = void (*)(std::uint32_t* pixels, int count, const std::uint32_t* row,
                                 const std::int32_t* offsets, const std::uint64_t* weights,
                                 const SpanSetup& setup);

// A pair's weight (0..256) once for each channel, 16 bits each: the lanes the lerp multiplies by,
// worked out once per rectangle rather than on every row.
constexpr std::uint64_t SpreadWeight(std::uint32_t weight) {
  return std::uint64_t{weight} * 0x0001000100010001u;
}

PairRowFunction SelectPairRow(bool mask, Tint tint, bool additive);

// out[i] = Lerp(upper[i], lower[i], weight) for `count` texels: the vertical half of bilinear
// filtering, done once per rectangle row.
void BlendRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
               std::uint32_t* out, int count);

// --- Pixel arithmetic, exposed for the kernels and their tests ---

// x * y / 255 for bytes, rounded.
constexpr std::uint32_t MulByte(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// A 0..255 byte as a 0..256 multiplier (255 becomes exactly 1).
constexpr std::uint32_t ByteToFactor(std::uint32_t x) {
  return x + (x >> 7);
}

// Straight colour bytes to premultiplied multipliers, so that tinting keeps colour <= alpha.
inline void TintFactors(std::uint32_t color, std::uint32_t (&factors)[4]) {
  const std::uint32_t a = color >> 24;
  factors[0] = ByteToFactor(MulByte(color & 0xFF, a));
  factors[1] = ByteToFactor(MulByte((color >> 8) & 0xFF, a));
  factors[2] = ByteToFactor(MulByte((color >> 16) & 0xFF, a));
  factors[3] = ByteToFactor(a);
}

// Every channel of a premultiplied texel times its multiplier.
inline std::uint32_t Modulate(std::uint32_t s, const std::uint32_t (&f)[4]) {
  const std::uint32_t r = ((s & 0xFF) * f[0] + 128) >> 8;
  const std::uint32_t g = (((s >> 8) & 0xFF) * f[1] + 128) >> 8;
  const std::uint32_t b = (((s >> 16) & 0xFF) * f[2] + 128) >> 8;
  const std::uint32_t a = ((s >> 24) * f[3] + 128) >> 8;
  return r | (g << 8) | (b << 16) | (a << 24);
}

// (a * (256 - f) + b * f) / 256 for all four channels at once, f in 0..256.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  const std::uint32_t g = 256 - f;
  const std::uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f + 0x800080u) >> 8) & 0xFF00FFu;
  const std::uint32_t ga =
      (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f + 0x800080u) & 0xFF00FF00u;
  return rb | ga;
}

// Premultiplied `s` over `d`: d * (1 - alpha) + s on every channel, alpha included.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t alpha = s >> 24;
  if (alpha == 255) return s;
  const std::uint32_t keep = 255 - alpha;
  std::uint32_t rb = (d & 0xFF00FFu) * keep + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t ga = ((d >> 8) & 0xFF00FFu) * keep + 0x800080u;
  ga = (ga + ((ga >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
  return s + rb + ga;  // no carries: each channel of s is at most alpha
}

// d + s on the colour channels, saturating at 255; d's alpha is kept.
inline std::uint32_t AddSaturated(std::uint32_t d, std::uint32_t s) {
  std::uint32_t rb = (d & 0xFF00FFu) + (s & 0xFF00FFu);
  const std::uint32_t rbOver = rb & 0x1000100u;
  rb = (rb | (rbOver - (rbOver >> 8))) & 0xFF00FFu;
  std::uint32_t g = (d & 0xFF00u) + (s & 0xFF00u);
  const std::uint32_t gOver = g & 0x10000u;
  g = (g | (gOver - (gOver >> 8))) & 0xFF00u;
  return rb | g | (d & 0xFF000000u);
}

}  // namespace sdlbackend::raster
