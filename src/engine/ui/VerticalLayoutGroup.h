#pragma once
// Stacks the children top to bottom, `spacing` apart. Each child keeps its height; its width is
// the inner width when childControlWidth, else its own. childAlignment places narrower children
// and a stack shorter than the inner height.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;

  void Arrange() override;
};

}  // namespace engine
