#pragma once
// The picture the software rasteriser draws a frame into: packed RGBA8 pixels (see CpuTexture.h),
// rows top to bottom, no padding. Stored the way SDL's blending leaves a target: colour already
// weighted by coverage, so an opaque picture reads back unchanged.

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/render/LargePageAllocator.h"
#include "platform/sdl/render/RgbaImage.h"

namespace sdlbackend {

class CpuFramebuffer {
 public:
  // Transparent black pixels; an empty framebuffer when a side is not positive.
  explicit CpuFramebuffer(engine::IntSize size = {});

  // Changes the size; every pixel becomes transparent black when it does.
  void Resize(engine::IntSize size);
  engine::IntSize size() const { return size_; }
  bool Empty() const { return pixels_.empty(); }

  // Sets every pixel to the packed colour.
  void Clear(std::uint32_t pixel);
  // Sets rows [first, first + count) to the packed colour; the rows must exist.
  void ClearRows(int first, int count, std::uint32_t pixel);
  std::uint32_t* pixels() { return pixels_.data(); }
  const std::uint32_t* pixels() const { return pixels_.data(); }

  // A copy as straight RGBA8 bytes (the stored colour is handed out as SDL hands out its targets).
  RgbaImage ToImage() const;

 private:
  engine::IntSize size_;
  std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> pixels_;
};

}  // namespace sdlbackend
