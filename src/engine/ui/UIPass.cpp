/*
 * Flattens a canvas's widget tree into a list, then hit-tests and draws from that list.
 * BuildCanvasPass fills the pass through Builder, which walks depth first with parents before
 * children. DrawCanvasPass goes through the items forwards and RaycastPass backwards, so what is
 * drawn last is tested first. Items refer to clip rectangles by index, and hold raw pointers, so a
 * pass must be rebuilt after the scene changes.
 */
#include "engine/ui/UIPass.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Inherited settings, passed by value so that a change made for one widget reaches its subtree but
// not its siblings.
struct VisitState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks = true;
  int clip = -1;
};

struct Builder {
  CanvasPass& pass;
  const Affine2& canvasFromWorld;
  const Selectable* focus;
  bool navigation;

  void Visit(RectTransform& rt, VisitState st) {
    if (CanvasGroup* g = rt.canvasGroup(); g != nullptr && g->isActiveAndEnabled()) {
      st.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
      st.interactable = st.interactable && g->interactable;
      st.blocks = st.blocks && g->blocksRaycasts;
    }
    // A subtree with zero alpha that still blocks is walked on: its graphics get draw = false yet
    // can take pointers.
    if (st.alpha <= 0.0f && !st.blocks) return;  // neither seen nor touchable
    // Arranged before the children are visited, because their matrices are read during those
    // visits.
    if (LayoutGroup* lg = rt.layoutGroup(); lg != nullptr && !lg->frozen && lg->isActiveAndEnabled()) {
      lg->Arrange();
    }
    Selectable* sel = rt.selectable();
    const bool selLive = sel != nullptr && sel->isActiveAndEnabled();
    if (selLive) sel->RefreshLook(st.interactable);  // may scale the transform: before its matrix

    const CanvasRect local = rt.localRect();
    const Affine2 toCanvas = canvasFromWorld * AffineFromMatrix(rt.localToWorldMatrix());
    if (Graphic* g = rt.graphic(); g != nullptr && g->isActiveAndEnabled()) {
      pass.items.push_back(UIItem{UIItemKind::Graphic, g, &rt, toCanvas, st.alpha, st.clip, st.alpha > 0.0f,
                                  g->raycastTarget && st.blocks});
    }
    if (selLive && navigation && sel->interactable() && st.interactable && st.blocks && st.alpha > 0.0f) {
      pass.selectables.push_back(UINavEntry{sel, TransformBounds(toCanvas, local)});
    }
    VisitState childState = st;
    if (rt.clipChildren()) {
      CanvasRect bounds = TransformBounds(toCanvas, local);
      // Stored already intersected with the enclosing clip, so an item needs a single index. Only
      // childState gets the new clip, so a widget does not clip itself.
      if (st.clip >= 0) bounds = Intersect(bounds, pass.clips[static_cast<std::size_t>(st.clip)]);
      pass.clips.push_back(bounds);
      childState.clip = static_cast<int>(pass.clips.size()) - 1;
    }
    for (const auto& child : rt.gameObject()->children()) {
      if (!child->activeSelf() || child->IsDestroyRequested()) continue;
      // A child without a RectTransform is skipped along with everything below it.
      if (auto* crt = dynamic_cast<RectTransform*>(child->transform())) Visit(*crt, childState);
    }
    // Added after the children so the frame lies over them, and with the outer clip so
    // clipChildren on the widget itself does not cut it off.
    if (selLive && sel == focus) {
      pass.items.push_back(
          UIItem{UIItemKind::FocusFrame, nullptr, &rt, toCanvas, st.alpha, st.clip, st.alpha > 0.0f, false});
    }
  }
};

std::optional<IntRect> DeviceClip(const CanvasPass& pass, int clip) {
  if (clip < 0) return std::nullopt;
  const CanvasRect b = TransformBounds(pass.toDevice, pass.clips[static_cast<std::size_t>(clip)]);
  // Rounded outwards so partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a width
  // of 11.
  const int x0 = static_cast<int>(std::floor(b.min.x));
  const int y0 = static_cast<int>(std::floor(b.min.y));
  const int x1 = static_cast<int>(std::ceil(b.max.x));
  const int y1 = static_cast<int>(std::ceil(b.max.y));
  return IntRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawFocusFrame(const CanvasPass& pass, const UIItem& item, RenderDevice& device,
                    const FocusFrameLook& look) {
  const Affine2 toDevice = pass.toDevice * item.toCanvas;
  const CanvasRect b = TransformBounds(toDevice, item.rect->localRect());
  // The pass scales by s and -s, so the root of the absolute product is s: width 4 at s = 1.5
  // gives 6 pixels. The widget's own scale does not thicken the frame.
  const float w = look.width * std::sqrt(std::fabs(pass.toDevice.xx * pass.toDevice.yy));
  Color c = look.color;
  c.a *= item.alpha;
  const float x = b.min.x - w;
  const float y = b.min.y - w;
  // The horizontal bars include the corners and the vertical ones stop short of them, so a
  // translucent colour is not blended twice there.
  const float fullW = b.width() + 2 * w;
  device.FillRect(Rect{x, y, fullW, w}, c);                   // top
  device.FillRect(Rect{x, b.max.y, fullW, w}, c);             // bottom
  device.FillRect(Rect{x, b.min.y, w, b.height()}, c);        // left
  device.FillRect(Rect{b.max.x, b.min.y, w, b.height()}, c);  // right
}

}  // namespace

void BuildCanvasPass(Canvas& canvas, IntSize output, const Selectable* focus, CanvasPass& out) {
  out.canvas = &canvas;
  out.output = output;
  out.items.clear();
  out.clips.clear();
  out.selectables.clear();
  const float s = canvas.scaleFactor(output);
  const Vector2 o = canvas.offset(output);
  // Flips y: with s = 1.5, offset 0 and a reference height of 720, canvas y 0 lands at 1080 and y
  // 720 at 0.
  out.toDevice = Affine2{s, 0, 0, -s, o.x, o.y + s * canvas.referenceResolution().y};
  RectTransform* root = canvas.rectTransform();
  if (root == nullptr) return;
  root->rect();  // lays out the root, placing it in canvas space
  Affine2 canvasFromWorld;
  if (const Transform* p = root->parent()) {
    // Cancels the parent's transform. A parent that cannot be inverted, such as one scaled to
    // zero, leaves the pass with no items.
    if (!TryInvert(AffineFromMatrix(p->localToWorldMatrix()), canvasFromWorld)) return;
  }
  Builder builder{out, canvasFromWorld, focus, canvas.navigation};
  builder.Visit(*root, VisitState{});
}

int RaycastPass(const CanvasPass& pass, Vector2 screen) {
  if (pass.canvas == nullptr) return -1;
  const Vector2 p = pass.canvas->ScreenToCanvas(screen, pass.output);
  for (int i = static_cast<int>(pass.items.size()) - 1; i >= 0; --i) {
    const UIItem& item = pass.items[static_cast<std::size_t>(i)];
    if (!item.raycast) continue;
    if (item.clip >= 0 && !pass.clips[static_cast<std::size_t>(item.clip)].Contains(p)) continue;
    Affine2 inv;
    if (!TryInvert(item.toCanvas, inv)) continue;
    if (item.graphic->HitTest(inv.Apply(p))) return i;
  }
  return -1;
}

void DrawCanvasPass(const CanvasPass& pass, RenderDevice& device, const FocusFrameLook& focusLook,
                    std::vector<Vertex>& vertexScratch, std::vector<int>& indexScratch) {
  int currentClip = -1;
  for (const UIItem& item : pass.items) {
    if (!item.draw) continue;
    // The clip is sent only when it differs from that of the previously drawn item; the initial -1
    // assumes the device starts unclipped.
    if (item.clip != currentClip) {
      device.SetClipRect(DeviceClip(pass, item.clip));
      currentClip = item.clip;
    }
    device.SetDebugTag(item.rect->gameObject()->name());
    if (item.kind == UIItemKind::FocusFrame) {
      DrawFocusFrame(pass, item, device, focusLook);
      continue;
    }
    const Affine2 toDevice = pass.toDevice * item.toCanvas;
    // The third value is a single scale taken from the determinant, unaffected by rotation:
    // stretching by 2 and 0.5 gives 1.
    UIDrawContext ctx{device,
                      toDevice,
                      std::sqrt(std::fabs(toDevice.xx * toDevice.yy - toDevice.xy * toDevice.yx)),
                      item.alpha,
                      vertexScratch,
                      indexScratch};
    item.graphic->Draw(ctx);
  }
  if (currentClip != -1) device.SetClipRect(std::nullopt);
}

}  // namespace engine
