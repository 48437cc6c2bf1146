/*
 * Blends runs of premultiplied texels onto a row of pixels, with a loop compiled for each
 * supported mix of sampling, mask, tint and additive mode. The Select functions turn runtime
 * choices into template arguments and return a pointer to the matching loop. A loop fetches its
 * texels, filters them if needed and passes them to Blender; varying tints are blended one pixel
 * at a time without it. With SSE2 the other loops take four pixels at once and leave the last zero
 * to three to scalar code that rounds the same way, so a pixel's colour does not depend on its
 * place in the run. BlendRows prepares the rows for Linear sampling.
 */
#include "platform/sdl/render/RasterSpans.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdlbackend::raster {
namespace {

// The shift floors, so a coordinate of -0.5 (-32768) becomes -1 and is then clamped to texel 0.
// Clamping happens in 64 bits, before the cast, so far-off coordinates cannot wrap into range.
inline int ClampIndex(std::int64_t fixed, int last) {
  return static_cast<int>(std::clamp<std::int64_t>(fixed >> 16, 0, last));
}

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes: two pixels per register once widened.
inline __m128i Widen(__m128i bytes, bool high) {
  return high ? _mm_unpackhi_epi8(bytes, _mm_setzero_si128()) : _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
}

// True when all 128 bits are zero: each equal 32-bit lane sets four mask bits, and 0xFFFF needs
// all four lanes.
inline bool AllZero(__m128i v) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF;
}

// Each pixel's alpha in all four of its bytes.
inline __m128i AlphaEverywhere(__m128i s) {
  // Doubles the byte twice: alpha 0x80 goes to 0x8080 and then to 0x80808080.
  __m128i a = _mm_srli_epi32(s, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
  return _mm_or_si128(a, _mm_slli_epi32(a, 16));
}

// (x * f + 128) >> 8 for widened channels, f in 0..256.
inline __m128i ScaleWide(__m128i x, __m128i f) {
  // The largest sum, 255 * 256 + 128 = 65408, still fits an unsigned 16-bit lane, so the shift has
  // to be the logical one.
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128)), 8);
}

// The 0..255 weights of four pixels, spread over their channels for the low or high pair.
inline __m128i SpreadWeights(__m128i weights, bool high) {
  // Copies each weight into the upper half of its 32-bit lane; unpacking the lanes with themselves
  // then gives every pixel four equal 16-bit weights.
  const __m128i pairs = _mm_or_si128(weights, _mm_slli_epi32(weights, 16));
  return high ? _mm_unpackhi_epi32(pairs, pairs) : _mm_unpacklo_epi32(pairs, pairs);
}

// Lerp with one multiply: (a * (256 - w) + b * w + 128) >> 8 is a + (((b - a) * w + 128) >> 8),
// the shift a floor. The result is a byte, so arithmetic modulo 256 gives it exactly: the low 16
// bits of the product are enough, and the high byte of each lane (0..255 after a logical shift)
// added to `a` byte-wise without carries between channels. Returns the bytes to add to `a`.
inline __m128i LerpStep(__m128i a, __m128i b, bool high, __m128i w) {
  // With a = 200, b = 100 and w = 64 the lane holds -6400 + 128, which is 59264 modulo 65536.
  // Shifted it is 231, and 200 + 231 wraps to 175, the same as (200 * 192 + 100 * 64 + 128) >> 8.
  const __m128i d = _mm_sub_epi16(Widen(b, high), Widen(a, high));
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, w), _mm_set1_epi16(128)), 8);
}

// Lerp of four pixel pairs, each with its own weight of `right`, given in the 16-bit lanes of the
// first two pixels' channels and of the last two's.
inline __m128i Lerp4(__m128i left, __m128i right, __m128i weightsLow, __m128i weightsHigh) {
  const __m128i low = LerpStep(left, right, false, weightsLow);
  const __m128i high = LerpStep(left, right, true, weightsHigh);
  // Both halves hold 0..255 per lane, so the pack never saturates. The byte add must be the
  // wrapping one, because a falling channel is stored as its step plus 256.
  return _mm_add_epi8(left, _mm_packus_epi16(low, high));
}

// The same with the four weights in 32-bit lanes.
inline __m128i Lerp4(__m128i left, __m128i right, __m128i weights) {
  return Lerp4(left, right, SpreadWeights(weights, false), SpreadWeights(weights, true));
}
#endif

// Masking, tinting and blending of sampled premultiplied texels, shared by every loop.
template <bool kMask, Tint kTint, bool kAdditive>
class Blender {
 public:
  // Keeps a reference to `setup`, which must outlive the blender. The tint is laid out twice to
  // cover the two pixels of a widened register; its largest factor, 256, fits a short.
  explicit Blender(const SpanSetup& setup) : setup_(setup) {
#if defined(__SSE2__)
    const auto f = [&](int c) { return static_cast<short>(setup.tint[c]); };
    tint_ = _mm_setr_epi16(f(0), f(1), f(2), f(3), f(0), f(1), f(2), f(3));
#endif
  }

  void One(std::uint32_t* pixel, std::uint32_t s) const {
    if (s == 0) return;  // a fully transparent texel changes nothing
    // Masking comes before tinting: every channel first becomes the texel's alpha, a premultiplied
    // white shape, which the tint then colours.
    if constexpr (kMask) s = (s >> 24) * 0x01010101u;
    if constexpr (kTint == Tint::Constant) s = Modulate(s, setup_.tint);
    *pixel = kAdditive ? AddSaturated(*pixel, s) : Over(*pixel, s);
  }

#if defined(__SSE2__)
  void Four(std::uint32_t* pixels, __m128i s) const {
    // Skips only when all four texels are empty; a mixed group goes through the full arithmetic,
    // where an empty texel leaves its pixel as it was.
    if (AllZero(s)) return;
    if constexpr (kMask) s = AlphaEverywhere(s);
    if constexpr (kTint == Tint::Constant) {
      s = _mm_packus_epi16(ScaleWide(Widen(s, false), tint_), ScaleWide(Widen(s, true), tint_));
    }
    auto* at = reinterpret_cast<__m128i*>(pixels);
    if constexpr (kAdditive) {
      // Clearing the source alpha keeps the destination's alpha, as AddSaturated does.
      const __m128i colour = _mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF));
      _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), colour));
    } else {
      const __m128i alpha = _mm_srli_epi32(s, 24);
      // The shortcut needs all four alphas at 255, tested after tinting because a tint can lower
      // them.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
        _mm_storeu_si128(at, s);  // opaque: the texels replace the pixels
        return;
      }
      // d * (255 - alpha) / 255, rounded, then + s.
      const __m128i keep = _mm_xor_si128(AlphaEverywhere(s), _mm_set1_epi32(-1));
      const __m128i d = _mm_loadu_si128(at);
      __m128i out[2];
      for (int half = 0; half < 2; ++half) {
        // Divides by 255 without a division. For d = 200 and alpha 128, keep is 127: 25400 + 128 =
        // 25528, plus its own high byte 99 is 25627, and the shift gives 100 (exactly 99.6). The
        // largest value, 65407, stays within 16 bits.
        __m128i t =
            _mm_add_epi16(_mm_mullo_epi16(Widen(d, half == 1), Widen(keep, half == 1)), _mm_set1_epi16(128));
        out[half] = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
      }
      // The byte add cannot carry as long as texels are premultiplied: s is at most alpha and the
      // kept part at most 255 - alpha.
      _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(out[0], out[1]), s));
    }
  }
#endif

 private:
  const SpanSetup& setup_;
#if defined(__SSE2__)
  __m128i tint_;
#endif
};

// Gouraud-tinted spans are rare (gradients): one pixel at a time.
template <Sampling kSampling, bool kMask, bool kAdditive>
void ShadeVaryingSpan(std::uint32_t* pixels, int count, const SpanSetup& setup, const SpanStart& start) {
  const std::size_t pitch = static_cast<std::size_t>(setup.texWidth);
  std::int64_t u = start.u, v = start.v;
  std::int32_t color[4] = {start.color[0], start.color[1], start.color[2], start.color[3]};
  for (int i = 0; i < count; ++i) {
    std::uint32_t s = setup.solid;
    if constexpr (kSampling != Sampling::Solid) {
      s = setup.texels[static_cast<std::size_t>(ClampIndex(v, setup.texHeight - 1)) * pitch +
                       static_cast<std::size_t>(ClampIndex(u, setup.texWidth - 1))];
      u += start.du;
      v += start.dv;
    }
    std::uint32_t straight = 0;
    // Interpolated channels may step slightly outside 0..255, so each is clamped before packing.
    // The unclamped value is what advances, which keeps the gradient linear.
    for (int c = 0; c < 4; ++c) {
      straight |= static_cast<std::uint32_t>(std::clamp(color[c] >> 16, 0, 255)) << (8 * c);
      color[c] += start.dColor[c];
    }
    // Skipped only after coordinates and colours have stepped, so the next pixel still gets its
    // own values.
    if (s == 0) continue;
    if constexpr (kMask) s = (s >> 24) * 0x01010101u;
    std::uint32_t factors[4];
    // Colours are interpolated straight and premultiplied here for each pixel, since Modulate
    // expects premultiplied factors.
    TintFactors(straight, factors);
    s = Modulate(s, factors);
    pixels[i] = kAdditive ? AddSaturated(pixels[i], s) : Over(pixels[i], s);
  }
}

// Walks u and v across the texture for any span without varying colours. Each call of `next`
// returns one texel and steps the coordinates, so it must run exactly once per pixel, in order.
template <Sampling kSampling, bool kMask, Tint kTint, bool kAdditive>
void ShadeSpan(std::uint32_t* pixels, int count, const SpanSetup& setup, const SpanStart& start) {
  if constexpr (kTint == Tint::Varying) {
    ShadeVaryingSpan<kSampling, kMask, kAdditive>(pixels, count, setup, start);
  } else {
    const Blender<kMask, kTint, kAdditive> blender(setup);
    const std::uint32_t* texels = setup.texels;
    const std::size_t pitch = static_cast<std::size_t>(setup.texWidth);
    const int lastX = setup.texWidth - 1, lastY = setup.texHeight - 1;
    std::int64_t u = start.u, v = start.v;
    const auto next = [&]() -> std::uint32_t {
      if constexpr (kSampling == Sampling::Solid) {
        return setup.solid;
      } else {
        std::size_t x, y;
        if constexpr (kSampling == Sampling::NearestInside) {
          // No clamping: the caller must have made sure that every sample of the span lies inside
          // the texture, or this reads outside `texels`.
          x = static_cast<std::size_t>(u >> 16);
          y = static_cast<std::size_t>(v >> 16);
        } else {
          x = static_cast<std::size_t>(ClampIndex(u, lastX));
          y = static_cast<std::size_t>(ClampIndex(v, lastY));
        }
        const std::uint32_t s = texels[y * pitch + x];
        u += start.du;
        v += start.dv;
        return s;
      }
    };
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
      // Separate declarations run left to right. Calls placed directly in the argument list would
      // have no fixed order and could swap pixels.
      const std::uint32_t s0 = next(), s1 = next(), s2 = next(), s3 = next();
      blender.Four(pixels + i, _mm_setr_epi32(static_cast<int>(s0), static_cast<int>(s1),
                                              static_cast<int>(s2), static_cast<int>(s3)));
    }
#endif
    for (; i < count; ++i)
      blender.One(pixels + i, next());
  }
}

// Draws a rectangle row from precomputed columns. For Linear, `row` is already blended vertically,
// so only the horizontal lerp remains.
template <Sampling kSampling, bool kMask, Tint kTint, bool kAdditive>
void ShadeRow(std::uint32_t* pixels, int count, const std::uint32_t* row, const RowColumn* columns,
              const SpanSetup& setup) {
  const Blender<kMask, kTint, kAdditive> blender(setup);
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    const RowColumn* c = columns + i;
    const auto at = [&](int k, bool right) { return static_cast<int>(row[right ? c[k].right : c[k].left]); };
    __m128i s = _mm_setr_epi32(at(0, false), at(1, false), at(2, false), at(3, false));
    if constexpr (kSampling == Sampling::Linear) {
      const __m128i weights = _mm_setr_epi32(static_cast<int>(c[0].weight), static_cast<int>(c[1].weight),
                                             static_cast<int>(c[2].weight), static_cast<int>(c[3].weight));
      // When all four weights are zero the left texels are the result, and the right ones are not
      // even fetched.
      if (!AllZero(weights))
        s = Lerp4(s, _mm_setr_epi32(at(0, true), at(1, true), at(2, true), at(3, true)), weights);
    }
    blender.Four(pixels + i, s);
  }
#endif
  for (; i < count; ++i) {
    const RowColumn& column = columns[i];
    std::uint32_t s = row[column.left];
    if constexpr (kSampling == Sampling::Linear) {
      // Skipping weight 0 changes only the cost, since Lerp with factor 0 returns the left texel.
      if (column.weight != 0) s = Lerp(s, row[column.right], column.weight);
    }
    blender.One(pixels + i, s);
  }
}

template <bool kMask, Tint kTint, bool kAdditive>
void ShadePairRow(std::uint32_t* pixels, int count, const std::uint32_t* row, const std::int32_t* offsets,
                  const std::uint64_t* weights, const SpanSetup& setup) {
  const Blender<kMask, kTint, kAdditive> blender(setup);
  int i = 0;
#if defined(__SSE2__)
  const auto pair = [&](int k) {
    // Loads 8 bytes, the texel at the offset and its right neighbour, so offset + 1 must lie
    // inside the row even when the weight is 0.
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offsets[i + k]));
  };
  // Takes lanes 0 and 2 of both registers for the left texels, or 1 and 3 for the right. The float
  // casts only reinterpret bits, giving access to a shuffle with two sources.
  const auto pick = [](__m128i low, __m128i high, bool right) {
    const __m128 a = _mm_castsi128_ps(low), b = _mm_castsi128_ps(high);
    return _mm_castps_si128(right ? _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))
                                  : _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i pairs01 = _mm_unpacklo_epi64(pair(0), pair(1));  // left, right, left, right
    const __m128i pairs23 = _mm_unpacklo_epi64(pair(2), pair(3));
    // Empty stretches of a layer cost only the loads.
    if (AllZero(_mm_or_si128(pairs01, pairs23))) continue;
    const __m128i left = pick(pairs01, pairs23, false);
    // Each 64-bit weight already fills the four channel lanes of one pixel, so a register serves
    // two pixels and no spreading is needed here.
    const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i));
    const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i + 2));
    blender.Four(pixels + i, AllZero(_mm_or_si128(w01, w23))
                                 ? left
                                 : Lerp4(left, pick(pairs01, pairs23, true), w01, w23));
  }
#endif
  for (; i < count; ++i) {
    const std::uint32_t* at = row + offsets[i];
    // All four lanes hold the same weight, so the lowest one is enough.
    const auto weight = static_cast<std::uint32_t>(weights[i] & 0xFFFF);
    blender.One(pixels + i, weight == 0 ? at[0] : Lerp(at[0], at[1], weight));
  }
}

template <bool kMask, Tint kTint>
PairRowFunction PairRowFor(bool additive) {
  return additive ? &ShadePairRow<kMask, kTint, true> : &ShadePairRow<kMask, kTint, false>;
}

// The overloads fix one runtime choice at a time as a template argument, so the finished loop has
// no mode tests per pixel. Any tint but Constant gets the None loop.
template <bool kMask>
PairRowFunction PairRowFor(Tint tint, bool additive) {
  return tint == Tint::Constant ? PairRowFor<kMask, Tint::Constant>(additive)
                                : PairRowFor<kMask, Tint::None>(additive);
}

template <Sampling kSampling, bool kMask, Tint kTint>
SpanFunction SpanFor(bool additive) {
  return additive ? &ShadeSpan<kSampling, kMask, kTint, true> : &ShadeSpan<kSampling, kMask, kTint, false>;
}

template <Sampling kSampling, bool kMask>
SpanFunction SpanFor(Tint tint, bool additive) {
  switch (tint) {
    case Tint::None:
      return SpanFor<kSampling, kMask, Tint::None>(additive);
    case Tint::Constant:
      return SpanFor<kSampling, kMask, Tint::Constant>(additive);
    case Tint::Varying:
      // Varying leaves the switch to reach the final return, so every path returns a loop.
      break;
  }
  return SpanFor<kSampling, kMask, Tint::Varying>(additive);
}

template <Sampling kSampling, bool kMask>
RowFunction RowFor(Tint tint, bool additive) {
  if (tint == Tint::Constant) {
    return additive ? &ShadeRow<kSampling, kMask, Tint::Constant, true>
                    : &ShadeRow<kSampling, kMask, Tint::Constant, false>;
  }
  return additive ? &ShadeRow<kSampling, kMask, Tint::None, true>
                  : &ShadeRow<kSampling, kMask, Tint::None, false>;
}

}  // namespace

void BlendRows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t weight,
               std::uint32_t* out, int count) {
  int i = 0;
#if defined(__SSE2__)
  // A weight of 256 fits the lane and gives exactly `lower`; 0 gives exactly `upper`.
  const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
  for (; i + 4 <= count; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
    const __m128i step = _mm_packus_epi16(LerpStep(a, b, false, w), LerpStep(a, b, true, w));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(a, step));
  }
#endif
  for (; i < count; ++i)
    out[i] = Lerp(upper[i], lower[i], weight);
}

SpanFunction SelectSpan(Sampling sampling, bool mask, Tint tint, bool additive) {
  // Solid spans ignore `mask`, having no texture alpha to take a silhouette from.
  if (sampling == Sampling::Solid) return SpanFor<Sampling::Solid, false>(tint, additive);
  if (sampling == Sampling::NearestInside) {
    return mask ? SpanFor<Sampling::NearestInside, true>(tint, additive)
                : SpanFor<Sampling::NearestInside, false>(tint, additive);
  }
  // Every other sampling, Linear included, ends up in the clamped Nearest loop; filtered
  // rectangles go through SelectRow or SelectPairRow.
  return mask ? SpanFor<Sampling::Nearest, true>(tint, additive)
              : SpanFor<Sampling::Nearest, false>(tint, additive);
}

RowFunction SelectRow(Sampling sampling, bool mask, Tint tint, bool additive) {
  if (sampling == Sampling::Linear) {
    return mask ? RowFor<Sampling::Linear, true>(tint, additive)
                : RowFor<Sampling::Linear, false>(tint, additive);
  }
  // Anything but Linear reads only the left texel of each column.
  return mask ? RowFor<Sampling::Nearest, true>(tint, additive)
              : RowFor<Sampling::Nearest, false>(tint, additive);
}

PairRowFunction SelectPairRow(bool mask, Tint tint, bool additive) {
  return mask ? PairRowFor<true>(tint, additive) : PairRowFor<false>(tint, additive);
}

}  // namespace sdlbackend::raster
