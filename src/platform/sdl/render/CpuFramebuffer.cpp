/*
 * Holds the software renderer's pixels in one row-by-row array, with resizing, filling and copying
 * out to an image.
 */
#include "platform/sdl/render/CpuFramebuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sdlbackend {

CpuFramebuffer::CpuFramebuffer(engine::IntSize size) {
  Resize(size);
}

void CpuFramebuffer::Resize(engine::IntSize size) {
  if (size.width <= 0 || size.height <= 0) size = {};
  // An unchanged size keeps the old picture, so a caller who needs a blank frame must clear it.
  if (size == size_) return;
  size_ = size;
  pixels_.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
}

void CpuFramebuffer::Clear(std::uint32_t pixel) {
  std::fill(pixels_.begin(), pixels_.end(), pixel);
}

void CpuFramebuffer::ClearRows(int first, int count, std::uint32_t pixel) {
  const auto width = static_cast<std::size_t>(size_.width);
  const auto begin = pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(first) * width);
  std::fill(begin, begin + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(count) * width), pixel);
}

RgbaImage CpuFramebuffer::ToImage() const {
  RgbaImage image = RgbaImage::Blank(size_.width, size_.height);
  // Four bytes per pixel; an empty image has nothing to copy.
  if (!image.Empty()) std::memcpy(image.pixels.data(), pixels_.data(), pixels_.size() * 4);
  return image;
}

}  // namespace sdlbackend
