#pragma once
// One canvas laid out and flattened for one output size: what it draws, in draw order, and where
// pointers can hit. Rebuilt by the UI system every time it draws or routes input; holds plain
// pointers valid only until the next change to the scene.

#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/UIMath.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class RenderDevice;
class Selectable;

enum class UIItemKind : std::uint8_t { Graphic, FocusFrame };

struct UIItem {
  UIItemKind kind = UIItemKind::Graphic;
  Graphic* graphic = nullptr;  // Graphic items
  RectTransform* rect = nullptr;
  Affine2 toCanvas;    // the widget's local space → canvas space
  float alpha = 1.0f;  // CanvasGroup alphas multiplied down to here
  int clip = -1;       // index into CanvasPass::clips, -1 = not clipped
  bool draw = true;
  bool raycast = false;
};

// A button that keyboard/gamepad focus may move to.
struct UINavEntry {
  Selectable* selectable = nullptr;
  CanvasRect bounds;  // canvas space
};

struct CanvasPass {
  Canvas* canvas = nullptr;
  IntSize output;
  Affine2 toDevice;  // canvas space → output pixels (y down)
  std::vector<UIItem> items;
  std::vector<CanvasRect> clips;  // canvas space
  std::vector<UINavEntry> selectables;
};

// Lays `canvas` out (layout groups, button looks) and lists what it draws. `focus` gets a focus
// frame item after its subtree (null = none).
void BuildCanvasPass(Canvas& canvas, IntSize output, const Selectable* focus, CanvasPass& out);
// Index of the topmost raycast item under `screen` (output pixels), or -1.
int RaycastPass(const CanvasPass& pass, Vector2 screen);

struct FocusFrameLook {
  Color color;
  float width = 4.0f;  // canvas units
};
// Draws the pass with `device`, restoring "no clip" afterwards.
void DrawCanvasPass(const CanvasPass& pass, RenderDevice& device, const FocusFrameLook& focusLook,
                    std::vector<Vertex>& vertexScratch, std::vector<int>& indexScratch);

}  // namespace engine
