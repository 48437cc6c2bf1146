#pragma once
// Lays the children out in cells of cellSize, row by row from the top-left. constraintCount fixes
// the number of columns; 0 fits as many as the inner width allows (at least one). childAlignment
// places the whole block inside the inner area.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  int constraintCount = 0;

  // Columns the next Arrange uses for `childCount` children.
  int ColumnCount(int childCount) const;
  void Arrange() override;
};

}  // namespace engine
