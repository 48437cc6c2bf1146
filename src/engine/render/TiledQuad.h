#pragma once
// A quad that shows its picture `tiling` times across, shifted by `offset` (both in picture widths
// and heights, wrapping): a scrolling or repeating texture. Pictures live in atlas pages, where the
// texture cannot wrap by itself, so the quad is cut into pieces that each show one unbroken part
// of the picture; every device draws them as plain quads.

#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct QuadPiece {
  Rect place;  // part of the quad, 0..1 across and down from its top-left corner
  Rect uv;     // part of the picture it shows, 0..1 from the picture's top-left corner
};

// The pieces of a quad with `tiling` repeats shifted by `offset`, row by row from the top-left.
// Tiling below a tiny positive count is treated as one repeat.
void SplitTiledQuad(Vector2 tiling, Vector2 offset, std::vector<QuadPiece>& out);

}  // namespace engine
