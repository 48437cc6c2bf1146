/*
 * Keeps the registry of canvases and turns it into passes for drawing and pointer lookup.
 * BuildPasses collects and sorts the canvases and fills passes_, of which only the first
 * passCount_ entries are current. Registering or unregistering a canvas and setting focus clear
 * passesValid_; EnsurePasses then rebuilds at the last used size, while Draw, UpdateLayout and
 * Raycast rebuild regardless. Access goes through I(), which drops this state when the current
 * engine changes.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextEstimate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

UISystem& UISystem::I() {
  static UISystem system;
  // Serials, unlike addresses, are never reused by a later engine.
  Engine* engine = Engine::Current();
  const std::uint64_t serial = engine != nullptr ? engine->serial() : 0;
  if (serial != system.engineSerial_) {
    system.Reset();
    system.engineSerial_ = serial;
    if (engine != nullptr) {
      // Back from a nested engine: this one's canvases registered with the state just dropped.
      for (Canvas* c : FindObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled() && c->rectTransform() != nullptr) system.canvases_.emplace_back(c);
      }
    }
  }
  return system;
}

void UISystem::Reset() {
  canvases_.clear();
  // Emptied in place to drop their scene pointers; a passCount_ of 0 keeps the blank entries from
  // being read.
  for (CanvasPass& p : passes_)
    p = CanvasPass{};
  passCount_ = 0;
  passesValid_ = false;
  output_ = {1280, 720};
  pointers_.clear();
  dispatching_ = 0;
  cancelRequested_ = false;
  focus_.Reset();
  focusVisible_ = false;
  stickLatched_ = false;
  navigating_ = false;
  focusChosen_ = false;
  recentFocus_.clear();
  widgetSource_ = nullptr;
  measureDevice_ = nullptr;
  // This and the next three settings repeat the default initializers in the header, so a changed
  // default has to be edited in both places.
  dragThreshold = 10.0f;
  navigationEnabled = true;
  focusFrameColor = Color{1.0f, 0.84f, 0.25f, 1.0f};
  focusFrameWidth = 4.0f;
}

void UISystem::RegisterCanvas(Canvas* canvas) {
  // Dead references are dropped on the way, and a canvas already listed is not added twice.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return c.Get() == nullptr; });
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.emplace_back(canvas);
  passesValid_ = false;
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
  std::erase_if(canvases_,
                [canvas](const Ref<Canvas>& c) { return c.Get() == nullptr || c.Get() == canvas; });
  passesValid_ = false;
}

std::vector<Canvas*> UISystem::canvases() const {
  std::vector<Canvas*> out;
  CollectCanvases(out);
  return out;
}

void UISystem::CollectCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    // A canvas that reports itself nested gets no pass of its own.
    if (c != nullptr && c->isActiveAndEnabled() && c->rectTransform() != nullptr && !c->IsNested()) {
      out.push_back(c);
    }
  }
  // Instance ids are unique, so a plain sort is stable enough (and needs no buffer).
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // Lowest sortOrder first, ties by instance id, so later entries draw on top.
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->GetInstanceID() < b->GetInstanceID();
  });
}

void UISystem::BuildPasses(IntSize output) {
  output_ = output;
  CollectCanvases(sortScratch_);
  passCount_ = sortScratch_.size();
  // Grows but does not shrink, so the buffers inside earlier passes are reused.
  if (passes_.size() < passCount_) passes_.resize(passCount_);
  const Selectable* frame = focusVisible() ? focus_.Get() : nullptr;
  for (std::size_t i = 0; i < passCount_; ++i)
    BuildCanvasPass(*sortScratch_[i], output, frame, passes_[i]);
  passesValid_ = true;
}

void UISystem::EnsurePasses() {
  if (!passesValid_) BuildPasses(output_);
}

void UISystem::UpdateLayout(IntSize output) {
  BuildPasses(output);
}

void UISystem::Draw(RenderDevice& device) {
  Draw(device, device.OutputSize());
}

void UISystem::Draw(RenderDevice& device, IntSize viewport) {
  BuildPasses(viewport);
  const FocusFrameLook look{focusFrameColor, focusFrameWidth};
  for (std::size_t i = 0; i < passCount_; ++i) {
    DrawCanvasPass(passes_[i], device, look, vertexScratch_, indexScratch_);
  }
}

UISystem::Hit UISystem::RaycastHit(Vector2 screen) {
  EnsurePasses();
  // Goes from the last drawn canvas down; the decrement inside the condition lets an unsigned
  // index stop after 0. The returned pass pointer refers into passes_ and is good only until the
  // next build.
  for (std::size_t i = passCount_; i-- > 0;) {
    const CanvasPass& pass = passes_[i];
    const int index = RaycastPass(pass, screen);
    if (index >= 0) return Hit{pass.items[static_cast<std::size_t>(index)].rect->gameObject(), &pass};
  }
  return {};
}

GameObject* UISystem::Raycast(Vector2 screen, IntSize output) {
  BuildPasses(output);  // the scene may have changed in any way since the last pass
  return RaycastHit(screen).object;
}

bool UISystem::IsPointerOverUI(int pointerId) const {
  for (const PointerState& s : pointers_) {
    // A pointer marked done no longer counts, and an unknown id gives false.
    if (s.id == pointerId && !s.done) return s.overUI;
  }
  return false;
}

Selectable* UISystem::focused() const {
  return focus_.Get();
}

bool UISystem::focusVisible() const {
  return focusVisible_ && focus_.Get() != nullptr;
}

// Null clears the focus and makes it invisible whatever `visible` says. The passes are invalidated
// because the focus frame is an item in them.
void UISystem::SetFocus(Selectable* selectable, bool visible) {
  focus_ = selectable;
  focusVisible_ = visible && selectable != nullptr;
  focusChosen_ = selectable != nullptr;
  passesValid_ = false;
  Remember(selectable);
}

Vector2 UISystem::MeasureText(const FontRequest& font, std::string_view utf8, float wrapWidth) const {
  if (measureDevice_ != nullptr) return measureDevice_->MeasureText(font, utf8, wrapWidth);
  return EstimateTextSize(font, utf8, wrapWidth);
}

}  // namespace engine
