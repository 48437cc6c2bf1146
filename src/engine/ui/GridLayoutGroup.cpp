/*
 * Arranges children into equal cells: it collects them, settles the column count, fits its own
 * height if asked, then aligns the block and places each cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::ColumnCount(int childCount) const {
  int columns = constraintCount;
  if (columns <= 0) {
    const RectTransform* self = rectTransform();
    const float innerW = self != nullptr ? self->size().x - padding.left - padding.right : 0.0f;
    const float step = cellSize.x + spacing.x;
    // n columns need only n - 1 gaps, hence the extra spacing: 320 wide with cells of 100 and gaps
    // of 10 gives 330 / 110 = 3. The small addend keeps a rounding error from dropping an exact
    // fit to 2.
    columns = step > 0 ? static_cast<int>(std::floor((innerW + spacing.x) / step + 1e-4f)) : 1;
  }
  // Capping at the child count lets a short single row be aligned by its real width.
  return std::max(1, std::min(columns, std::max(childCount, 1)));
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = rectTransform();
  if (self == nullptr) return;
  CollectChildren(scratch_);
  const int n = static_cast<int>(scratch_.size());
  const int columns = ColumnCount(n);
  const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  const Vector2 block{
      static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
      rows == 0 ? 0.0f : static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
  // The height must be set before size() is read below, or the alignment would use the old one.
  FitHeight(padding.top + block.y + padding.bottom);

  const Vector2 size = self->size();
  const Vector2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  const Vector2 f = AnchorFractions(childAlignment);
  const Vector2 origin{padding.left + std::max(0.0f, inner.x - block.x) * f.x,
                       padding.top + std::max(0.0f, inner.y - block.y) * (1.0f - f.y)};
  for (int i = 0; i < n; ++i) {
    const Vector2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
    Place(*scratch_[static_cast<std::size_t>(i)], origin + cell * (cellSize + spacing), cellSize);
  }
}

}  // namespace engine
