// Pointer routing: press, move, drag, release and click per pointer id; the mouse wheel.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// A component that isn't a Behaviour counts as live until its destruction is requested; a
// Behaviour must also be active and enabled.
bool Live(const Component* c) {
  if (c->IsDestroyRequested()) return false;
  const auto* b = dynamic_cast<const Behaviour*>(c);
  return b == nullptr || b->isActiveAndEnabled();
}

// The nearest object from `from` up through its parents with a live Handler component.
template <typename Handler>
GameObject* FindHandler(GameObject* from) {
  // A disabled handler is passed over, so its parent can take the event instead. The object is
  // returned rather than the component because Send then calls all the matching components on it.
  for (GameObject* g = from; g != nullptr; g = g->parent()) {
    for (const auto& c : g->components()) {
      if (dynamic_cast<Handler*>(c.get()) != nullptr && Live(c.get())) return g;
    }
  }
  return nullptr;
}

}  // namespace

// Calls each live Handler on this one object and goes no further up; callers pick the object with
// FindHandler first. A null target is a no-op, so expired references can be passed straight in.
template <typename Handler, typename Fn>
void UISystem::Send(GameObject* target, Fn&& call) {
  if (target == nullptr) return;
  // Handlers may add, disable or destroy components: gather first, re-check before each call.
  // Sends never nest (handlers cannot route input), so one scratch list serves them all.
  std::vector<Ref<Component>>& receivers = receiverScratch_;
  receivers.clear();
  for (const auto& c : target->components()) {
    if (dynamic_cast<Handler*>(c.get()) != nullptr && Live(c.get())) receivers.emplace_back(c.get());
  }
  // While this count is above zero, CancelAllPointers only records the request and ProcessInput
  // refuses to run, so a handler can't pull pointer states from under the caller.
  ++dispatching_;
  for (std::size_t i = 0; i < receivers.size(); ++i) {
    Component* c = receivers[i].Get();
    if (c == nullptr || !Live(c)) continue;
    call(*dynamic_cast<Handler*>(c));
  }
  --dispatching_;
  if (!receivers.empty()) passesValid_ = false;  // a handler may have changed anything
}

// Finished states stay in the list until ProcessInput or a cancel removes them, so an ended and a
// new press with the same id can coexist. Skipping done ones finds the new press.
UISystem::PointerState* UISystem::FindPointer(int id) {
  for (PointerState& s : pointers_) {
    if (s.id == id && !s.done) return &s;
  }
  return nullptr;
}

// Screen y and canvas y run in opposite directions, hence the negated delta. At scaleFactor 2, a
// delta of (10, 6) becomes a canvasDelta of (5, -3). Without a canvas, positions pass through
// unscaled.
PointerEventData UISystem::MakeEvent(const PointerState& s, Vector2 position, Vector2 delta,
                                     GameObject* hit) const {
  PointerEventData e;
  e.pointerId = s.id;
  e.position = position;
  e.delta = delta;
  e.pressPosition = s.pressPosition;
  e.hit = hit;
  e.dragging = s.dragging;
  if (const Canvas* c = s.canvas.Get()) {
    e.canvas = c;
    e.scaleFactor = c->scaleFactor(output_);
    e.canvasPosition = c->ScreenToCanvas(position, output_);
    if (e.scaleFactor > 0) e.canvasDelta = Vector2{delta.x, -delta.y} / e.scaleFactor;
  } else {
    e.canvasPosition = position;
    e.canvasDelta = Vector2{delta.x, -delta.y};
  }
  return e;
}

// Fixes the press, click and drag targets for the whole life of the pointer; later moves go to
// these objects even when the pointer has left them. A widget that only handles clicks still
// becomes the press target.
void UISystem::BeginPointer(int id, Vector2 position) {
  const Hit hit = RaycastHit(position);
  PointerState s;
  s.id = id;
  s.pressPosition = s.lastPosition = position;
  s.canvas = hit.pass != nullptr ? hit.pass->canvas : nullptr;
  s.overUI = hit.object != nullptr;
  GameObject* down = FindHandler<IPointerDownHandler>(hit.object);
  GameObject* click = FindHandler<IPointerClickHandler>(hit.object);
  s.press = down != nullptr ? down : click;
  s.click = click;
  s.drag = FindHandler<IDragHandler>(hit.object);
  if (hit.object != nullptr) {
    focusVisible_ = false;
    focusChosen_ = false;
  }
  navigating_ = false;
  // Stored before the handlers run, so a cancel they request also ends this press. Growing the
  // vector can invalidate PointerState pointers obtained earlier.
  pointers_.push_back(s);
  PointerEventData e = MakeEvent(s, position, {0.0f, 0.0f}, hit.object);
  Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UISystem::MovePointer(PointerState& s, Vector2 position) {
  const Vector2 delta = position - s.lastPosition;
  s.lastPosition = position;
  const Hit hit = RaycastHit(position);
  PointerEventData e = MakeEvent(s, position, delta, hit.object);
  Send<IPointerMoveHandler>(s.press.Get(), [&](IPointerMoveHandler& h) { h.OnPointerMove(e); });

  GameObject* drag = s.drag.Get();
  if (drag == nullptr) return;
  if (!s.dragging) {
    const float scale = e.canvas != nullptr ? e.scaleFactor : 1.0f;
    // The threshold is scaled from canvas units to screen units: a dragThreshold of 10 at scale 2
    // needs 20 screen units of travel from the press position, not from the last move.
    if (glm::length(position - s.pressPosition) < dragThreshold * scale) return;
    s.dragging = true;
    // The event was built before the drag began, so its flag must be set by hand. The same event
    // then serves OnBeginDrag and the first OnDrag.
    e.dragging = true;
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(e); });
    // The drag takes the pointer over: the press it started on lets go without a click.
    if (GameObject* press = s.press.Get(); press != nullptr && press != drag) {
      // An object that is both press and drag target skips this and keeps receiving moves and its
      // final up.
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      s.press.Reset();
      s.click.Reset();
    }
  }
  // The reference is read again because OnBeginDrag may have destroyed the object.
  Send<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Handlers see up, then click, then end of drag. A click needs the release point to resolve to the
// same click handler as the press did, so sliding off a button before letting go cancels it.
void UISystem::EndPointer(PointerState& s, Vector2 position, bool allowClick) {
  s.done = true;
  PointerEventData e = MakeEvent(s, position, {0.0f, 0.0f}, nullptr);
  Send<IPointerUpHandler>(s.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (GameObject* click = s.click.Get(); allowClick && click != nullptr) {
    const Hit hit = RaycastHit(position);
    if (FindHandler<IPointerClickHandler>(hit.object) == click) {
      e.hit = hit.object;
      Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
  }
  if (s.dragging) {
    Send<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnEndDrag(e); });
  }
}

void UISystem::Wheel(const Input& input) {
  const Vector2 wheel = input.mouseScrollDelta();
  if (wheel.x == 0 && wheel.y == 0) return;
  const Hit hit = RaycastHit(input.mousePosition());
  GameObject* target = FindHandler<IScrollHandler>(hit.object);
  if (target == nullptr) return;
  // This state is only a carrier for MakeEvent and never enters pointers_, so scrolling doesn't
  // disturb a mouse press in progress.
  PointerState s;
  s.id = Input::kMousePointerId;
  s.canvas = hit.pass != nullptr ? hit.pass->canvas : nullptr;
  s.pressPosition = s.lastPosition = input.mousePosition();
  PointerEventData e = MakeEvent(s, input.mousePosition(), {0.0f, 0.0f}, hit.object);
  e.scrollDelta = wheel;
  Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
}

// Ends each open pointer with an up and, if dragging, an end of drag, but no click. Called from a
// handler, it waits until FinishCancel runs outside the dispatch.
void UISystem::CancelAllPointers() {
  if (dispatching_ > 0) {
    cancelRequested_ = true;
    return;
  }
  for (std::size_t i = 0; i < pointers_.size(); ++i) {
    if (!pointers_[i].done) EndPointer(pointers_[i], pointers_[i].lastPosition, false);
  }
  pointers_.clear();
  // Also drops requests raised by the handlers just called, since no pointers are left to cancel.
  cancelRequested_ = false;
}

void UISystem::FinishCancel() {
  if (cancelRequested_) CancelAllPointers();
}

// Runs one frame of UI input: touches first, then lost pointers, then the wheel and focus
// navigation.
void UISystem::ProcessInput(const Input& input, IntSize output) {
  if (dispatching_ > 0) {
    Log::Warning("UISystem::ProcessInput called from an event handler; ignored");
    return;
  }
  BuildPasses(output);
  for (PointerState& s : pointers_)
    s.seen = false;
  // A copy: the input may be fed while handlers run. Pointer states are looked up again after
  // every dispatch because a cancel may end them all.
  touchScratch_.assign(input.touches().begin(), input.touches().end());
  for (const Touch& t : touchScratch_) {
    if (t.beganThisFrame) {
      // An id that begins again while its old press is open closes that press first, without a
      // click.
      if (PointerState* old = FindPointer(t.id)) EndPointer(*old, old->lastPosition, false);
      BeginPointer(t.id, t.position);
      FinishCancel();
    }
    PointerState* s = FindPointer(t.id);
    // After a cancel, a finger still held down has no state and is ignored until it begins a new
    // touch.
    if (s == nullptr) continue;
    s->seen = true;
    // The move comes before the end, so a finger that travels and lifts in one frame can still
    // start a drag.
    if (t.position != s->lastPosition) {
      MovePointer(*s, t.position);
      FinishCancel();
      s = FindPointer(t.id);
      if (s == nullptr) continue;
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      EndPointer(*s, t.position, t.phase == TouchPhase::Ended);
      FinishCancel();
    }
  }
  // Pointers the input no longer knows (lost between frames) end without a click.
  for (std::size_t i = 0; i < pointers_.size(); ++i) {
    if (!pointers_[i].done && !pointers_[i].seen) EndPointer(pointers_[i], pointers_[i].lastPosition, false);
  }
  FinishCancel();
  // Removal waits until the loops above are finished, so their indices stay valid.
  std::erase_if(pointers_, [](const PointerState& s) { return s.done; });
  Wheel(input);
  Navigate(input);
  // Wheel and submit handlers can request a cancel too.
  FinishCancel();
}

}  // namespace engine
