#include "engine/render/TiledQuad.h"

#include <cmath>

namespace engine {
namespace {

struct Span {
  float place0, place1;  // 0..1 along the quad
  float uv0, uv1;        // 0..1 along the picture
};

// Cuts one axis where the picture coordinate crosses a whole number.
void SplitAxis(float tiling, float offset, std::vector<Span>& out) {
  constexpr float kSliver = 1e-5f;
  if (!(tiling > kSliver)) tiling = 1;
  // Only the fraction matters, and a small start keeps the cuts exact over long scrolls.
  const float start = offset - std::floor(offset);
  const float end = start + tiling;
  float u = start;
  while (end - u > kSliver) {
    const float whole = std::floor(u);
    const float next = std::fmin(whole + 1, end);
    out.push_back({(u - start) / tiling, (next - start) / tiling, u - whole, next - whole});
    u = next;
  }
}

}  // namespace

void SplitTiledQuad(Vector2 tiling, Vector2 offset, std::vector<QuadPiece>& out) {
  out.clear();
  static thread_local std::vector<Span> across, down;
  across.clear();
  down.clear();
  SplitAxis(tiling.x, offset.x, across);
  SplitAxis(tiling.y, offset.y, down);
  for (const Span& row : down) {
    for (const Span& column : across) {
      out.push_back({{column.place0, row.place0, column.place1 - column.place0, row.place1 - row.place0},
                     {column.uv0, row.uv0, column.uv1 - column.uv0, row.uv1 - row.uv0}});
    }
  }
}

}  // namespace engine
