#pragma once
// Shelf packing of rectangles into atlas pages: rows ("shelves") filled left to right, a new shelf
// below when a row is full. Used for baked sprite sheets and for glyph atlases that grow as text
// needs new characters.

#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace sdlbackend {

class ShelfPacker {
 public:
  // A page of `size` pixels; every placed rectangle keeps `padding` pixels from the page edges and
  // from its neighbours.
  ShelfPacker(engine::IntSize size, int padding);

  // Finds room for a width x height rectangle, or nullopt when the page has none left.
  std::optional<engine::IntRect> Insert(int width, int height);
  // Makes the page `height` tall (not shorter than now); what was placed stays where it is.
  void Extend(int height) { size_.height = height; }
  // Height actually used so far, padding below the last shelf included.
  int UsedHeight() const;
  engine::IntSize Size() const { return size_; }

 private:
  engine::IntSize size_;
  int padding_;
  int shelfTop_;
  int shelfHeight_ = 0;
  int cursorX_;
};

struct PackedRect {
  int page = 0;
  engine::IntRect rect;
};

struct PackResult {
  std::vector<PackedRect> placements;  // one per input size, same order
  std::vector<engine::IntSize> pages;  // size of every page used, trimmed to what it holds
};

// Packs every size into as few pages of at most maxSide x maxSide as simple shelves allow, tallest
// first. The page width grows with the total area so sheets come out roughly square. Returns
// nullopt when one of the sizes cannot fit a page at all (or is not positive).
std::optional<PackResult> PackShelves(std::span<const engine::IntSize> sizes, int padding, int maxSide);

// The smallest power of two at or above `value` (1 for values below 2): page sides grow by doubling.
int NextPowerOfTwo(int value);

}  // namespace sdlbackend
