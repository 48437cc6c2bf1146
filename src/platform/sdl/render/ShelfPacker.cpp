/*
 * Fills atlas pages row by row, remembering just the open row's top, its tallest item and the next
 * free column, so gaps left in earlier rows are not revisited. PackShelves fixes one page width
 * from the total area, feeds the sizes tallest first to a ShelfPacker, and starts another page
 * when the current one refuses. It then trims each page to what it holds.
 */
#include "platform/sdl/render/ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sdlbackend {

ShelfPacker::ShelfPacker(engine::IntSize size, int padding)
    : size_(size), padding_(padding), shelfTop_(padding), cursorX_(padding) {}

std::optional<engine::IntRect> ShelfPacker::Insert(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // Past this check the item fits an empty row, so a new shelf needs no second width test.
  if (width + 2 * padding_ > size_.width) return std::nullopt;
  if (cursorX_ + width + padding_ > size_.width) {
    // Row full: open a new shelf under the tallest item of this one.
    shelfTop_ += shelfHeight_ + padding_;
    shelfHeight_ = 0;
    cursorX_ = padding_;
  }
  // A refusal keeps a shelf just opened above, so a retry after Extend lands there.
  if (shelfTop_ + height + padding_ > size_.height) return std::nullopt;
  const engine::IntRect placed{cursorX_, shelfTop_, width, height};
  cursorX_ += width + padding_;
  shelfHeight_ = std::max(shelfHeight_, height);
  return placed;
}

int ShelfPacker::UsedHeight() const {
  // An empty shelf's top already includes the padding below the previous one.
  return shelfHeight_ == 0 ? shelfTop_ : shelfTop_ + shelfHeight_ + padding_;
}

int NextPowerOfTwo(int value) {
  int result = 1;
  while (result < value)
    result *= 2;
  return result;
}

std::optional<PackResult> PackShelves(std::span<const engine::IntSize> sizes, int padding, int maxSide) {
  PackResult result;
  result.placements.resize(sizes.size());
  if (sizes.empty()) return result;

  double area = 0;
  int widest = 0;
  for (const engine::IntSize& size : sizes) {
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    if (size.width + 2 * padding > maxSide || size.height + 2 * padding > maxSide) return std::nullopt;
    area += static_cast<double>(size.width + padding) * static_cast<double>(size.height + padding);
    widest = std::max(widest, size.width + 2 * padding);
  }
  // Shelves waste some room, so aim a little above the bare area.
  const int squareSide = static_cast<int>(std::ceil(std::sqrt(area * 1.15)));
  // Ten 30x30 sizes with padding 2 give area 10240, side 109 and width 128. The check above keeps
  // widest within maxSide, as std::clamp requires.
  const int pageWidth = std::clamp(NextPowerOfTwo(squareSide), widest, maxSide);

  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
    return sizes[a].width > sizes[b].width;
  });

  std::vector<ShelfPacker> packers;
  packers.emplace_back(engine::IntSize{pageWidth, maxSide}, padding);
  for (std::size_t index : order) {
    std::optional<engine::IntRect> placed = packers.back().Insert(sizes[index].width, sizes[index].height);
    if (!placed) {
      packers.emplace_back(engine::IntSize{pageWidth, maxSide}, padding);
      // An empty page accepts any size that passed the checks above, so placed holds a value
      // below.
      placed = packers.back().Insert(sizes[index].width, sizes[index].height);
    }
    result.placements[index] = {static_cast<int>(packers.size()) - 1, *placed};
  }
  for (const ShelfPacker& packer : packers) {
    int usedWidth = 0;
    for (const PackedRect& placement : result.placements) {
      if (&packers[static_cast<std::size_t>(placement.page)] == &packer)
        usedWidth = std::max(usedWidth, placement.rect.x + placement.rect.w + padding);
    }
    result.pages.push_back({usedWidth, packer.UsedHeight()});
  }
  return result;
}

}  // namespace sdlbackend
