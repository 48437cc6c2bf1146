#pragma once
// The region walk both render paths share when a texture region is overwritten: the SDL path
// keeps the uploaded bytes for its silhouette mask, the CPU path its premultiplied texels.

#include <cstddef>
#include <cstdint>

#include "engine/render/RenderTypes.h"

namespace sdlbackend {

// Calls copyRow(first, source) for each row of `region`, top to bottom: `first` is the index of the
// row's first pixel in a texture `textureWidth` pixels wide, `source` the row's region.w pixels in
// `rgba` (region.w * region.h tightly packed RGBA8 pixels). The caller has checked that the region
// lies inside the texture.
template <typename CopyRow>
void ForEachRegionRow(const engine::IntRect& region, int textureWidth, const std::uint8_t* rgba,
                      CopyRow&& copyRow) {
  const std::size_t sourceRowBytes = static_cast<std::size_t>(region.w) * 4;
  for (int row = 0; row < region.h; ++row) {
    const std::size_t first =
        static_cast<std::size_t>(region.y + row) * static_cast<std::size_t>(textureWidth) +
        static_cast<std::size_t>(region.x);
    copyRow(first, rgba + static_cast<std::size_t>(row) * sourceRowBytes);
  }
}

}  // namespace sdlbackend
