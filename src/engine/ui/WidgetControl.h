#pragma once
// Shared by the on-screen battle controls: which WidgetSource they write into.

#include "engine/input/WidgetSource.h"
#include "engine/ui/UISystem.h"

namespace engine::ui_detail {

// The widget's own source, else the UI system's default (may be null).
inline WidgetSource* SourceFor(WidgetSource* own) {
  return own != nullptr ? own : UISystem::I().widgetSource();
}

}  // namespace engine::ui_detail
