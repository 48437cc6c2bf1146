/*
 * Finds the box around the pixels whose alpha is not zero, copies it into a smaller image and
 * restates the pivot against it. The functions share no state: the rectangle KeptRegion returns is
 * meant for both Crop and TrimmedPivot, and giving them different ones would shift the picture
 * against its pivot. A rectangle covering the whole canvas passes through both unchanged.
 */
#include "platform/sdl/render/SpriteTrimmer.h"

#include <algorithm>
#include <cstring>

namespace sdlbackend {

engine::IntRect KeptRegion(const RgbaImage& image, engine::SpriteTrim trim) {
  const engine::IntRect whole{0, 0, image.width, image.height};
  if (trim == engine::SpriteTrim::None || image.Empty()) return whole;
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4;
    for (int x = 0; x < image.width; ++x) {
      if (row[static_cast<std::size_t>(x) * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  const bool columns = trim == engine::SpriteTrim::All;
  // bottom is still -1 when no pixel had alpha, and the untouched bounds could give a negative
  // height below.
  if (bottom < 0) return {0, 0, columns ? 1 : image.width, 1};
  // y1 is exclusive: visible rows 5 to 9 of 20 give y0 = 4 and y1 = 11, so 7 rows. At an image
  // edge the clamp drops the margin.
  const int y0 = std::max(0, top - kTrimMargin);
  const int y1 = std::min(image.height, bottom + 1 + kTrimMargin);
  if (!columns) return {0, y0, image.width, y1 - y0};
  const int x0 = std::max(0, left - kTrimMargin);
  const int x1 = std::min(image.width, right + 1 + kTrimMargin);
  return {x0, y0, x1 - x0, y1 - y0};
}

RgbaImage Crop(const RgbaImage& image, const engine::IntRect& region) {
  if (region == engine::IntRect{0, 0, image.width, image.height}) return image;
  RgbaImage out = RgbaImage::Blank(region.w, region.h);
  const std::size_t rowBytes = static_cast<std::size_t>(region.w) * 4;
  for (int y = 0; y < region.h; ++y) {
    const std::size_t from = (static_cast<std::size_t>(region.y + y) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(region.x)) *
                             4;
    // Rows are copied one at a time because the source stride is image.width and the output stride
    // is region.w.
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * rowBytes, image.pixels.data() + from,
                rowBytes);
  }
  return out;
}

engine::Vector2 TrimmedPivot(engine::Vector2 canvasPivot, engine::IntSize canvas,
                             const engine::IntRect& region) {
  if (region == engine::IntRect{0, 0, canvas.width, canvas.height}) return canvasPivot;
  // With a canvas 100 wide, pivot 0.5 and a region at x 40 that is 40 wide, x is 50 - 40 = 10 and
  // the result 0.25. A pivot in the cut border falls outside 0 to 1.
  const float x = canvasPivot.x * static_cast<float>(canvas.width) - static_cast<float>(region.x);
  const float y = canvasPivot.y * static_cast<float>(canvas.height) - static_cast<float>(region.y);
  return {x / static_cast<float>(region.w), y / static_cast<float>(region.h)};
}

}  // namespace sdlbackend
