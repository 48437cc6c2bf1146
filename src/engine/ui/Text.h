#pragma once
// A label: UTF-8 text drawn with the game's font inside the widget's rect, aligned to one of nine
// anchors, optionally wrapped at the rect's width. Sizes are canvas units (scaled with the canvas).
// Not a raycast target by default: a label over other widgets does not take their presses.

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RenderDevice;

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 24.0f;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Breaks lines between words at the rect's width; off = only at '\n'.
  bool wrap = true;

  FontRequest font() const { return FontRequest{fontSize, bold}; }
  // Size of the text block in canvas units (wrapped at the current width when wrapping), measured
  // through UISystem::MeasureText.
  Vector2 preferredSize() const;
  // The same, measured by `device`.
  Vector2 PreferredSize(RenderDevice& device) const;

  void Draw(UIDrawContext& context) override;

 private:
  float WrapWidth() const;
};

}  // namespace engine
