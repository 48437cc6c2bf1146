#pragma once
// Cuts the empty border off a baked picture before it is packed, so an atlas holds what is drawn
// and not the transparent canvas around it. The sprite's pivot moves with the cut so every pixel
// still lands where it did.

#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRecipe.h"
#include "platform/sdl/render/RgbaImage.h"

namespace sdlbackend {

// Empty texels kept around what is drawn: bilinear filtering reaches half a texel past the last
// visible one, and the kept ring makes the quad cover that reach. Beyond it the sampler only ever
// pairs empty texels, which draw nothing whatever colour they hold.
inline constexpr int kTrimMargin = 1;

// The region of `image` to keep for `trim`: every pixel with alpha above zero plus kTrimMargin,
// inside the image. Rows trims only top and bottom. A picture with nothing visible keeps one row
// (one texel with All) at its top-left.
engine::IntRect KeptRegion(const RgbaImage& image, engine::SpriteTrim trim);

// The pixels of `region`, which lies inside `image`.
RgbaImage Crop(const RgbaImage& image, const engine::IntRect& region);

// The pivot, as a fraction of `region`, of the point that sits at `canvasPivot` (a fraction of the
// whole `canvas`).
engine::Vector2 TrimmedPivot(engine::Vector2 canvasPivot, engine::IntSize canvas,
                             const engine::IntRect& region);

}  // namespace sdlbackend
