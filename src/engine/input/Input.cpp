/*
 * Collects device events into a per-frame snapshot that game code queries. The On... methods
 * update held state and record Down and Up edges, and BeginFrame clears the edges of the previous
 * frame, so it has to run before the new frame's events come in. Edges are kept apart from held
 * state, which lets a press and release within one frame both show. Left mouse button events are
 * routed through OnPointer, so the mouse also appears as a touch. Pads are created on their first
 * event and dropped one frame after they disconnect.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::size_t KeyIndex(KeyCode key) {
  return static_cast<std::size_t>(key);
}

// None is refused, so an unbound key never reads as held or pressed.
bool ValidKey(KeyCode key) {
  return key != KeyCode::None && KeyIndex(key) < kKeyCodeCount;
}

bool ValidMouseButton(int button) {
  return button >= 0 && button < Input::kMouseButtonCount;
}

std::size_t ButtonIndex(GamepadButton button) {
  return static_cast<std::size_t>(button);
}

bool ValidButton(GamepadButton button) {
  return ButtonIndex(button) < kGamepadButtonCount;
}

// NaN is handled first because clamp would let it through.
float SanitizeAxis(GamepadAxis axis, float value) {
  if (std::isnan(value)) return 0.0f;
  return IsTrigger(axis) ? std::clamp(value, 0.0f, 1.0f) : std::clamp(value, -1.0f, 1.0f);
}

// Wrapped in a function so that the pointer is initialized whenever it is first used.
Input*& CurrentSlot() {
  static Input* current = nullptr;
  return current;
}

}  // namespace

void Input::BeginFrame() {
  keyDown_.reset();
  keyUp_.reset();
  mouseDown_.reset();
  mouseUp_.reset();
  mouseScroll_ = {0.0f, 0.0f};
  backPressed_ = false;
  // Ended touches stay listed for the frame in which they ended and go only now.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
    t.beganThisFrame = false;
  }
  for (Pad& p : pads_) {
    p.buttons.down.reset();
    p.buttons.up.reset();
  }
  // Pads unplugged last frame have reported their Up edges; forget them now.
  std::erase_if(pads_, [](const Pad& p) { return !p.connected; });
}

// A tap shorter than a frame sets both keyDown_ and keyUp_ and leaves keyHeld_ false.
void Input::OnKey(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  const std::size_t i = KeyIndex(key);
  if (down == keyHeld_[i]) return;  // auto-repeat or a duplicate release
  keyHeld_[i] = down;
  (down ? keyDown_ : keyUp_)[i] = true;
  if (down) lastDevice_ = InputDevice::Keyboard;
}

// Follows a pointer from Began to Ended or Canceled, with at most one entry per id in touches_.
void Input::OnPointer(int id, TouchPhase phase, float x, float y) {
  const Vector2 at{x, y};
  // Updated before any early return, so the position follows the mouse with no button down as
  // well.
  if (id == kMousePointerId) mousePosition_ = at;
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });

  if (phase == TouchPhase::Began) {
    lastDevice_ = InputDevice::Pointer;
    if (it == touches_.end()) {
      touches_.push_back(Touch{id, at, {0.0f, 0.0f}, TouchPhase::Began, true});
    } else {
      // A second Began for a live id means its end was lost; restart it.
      *it = Touch{id, at, {0.0f, 0.0f}, TouchPhase::Began, true};
    }
    if (id == kMousePointerId) SetMouseButton(0, true);
    return;
  }
  // Movement or an end without a known Began, such as a hovering mouse, creates no touch.
  if (it == touches_.end()) return;
  Touch& t = *it;
  // After its end, a touch ignores events until BeginFrame drops it or a new Began restarts it.
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return;
  // Adds up over the frame: x going 10, 14, 20 gives a delta of 10, not 6.
  t.deltaPosition += at - t.position;
  t.position = at;
  switch (phase) {
    case TouchPhase::Moved:
      // A touch that begins and moves in one frame keeps Began, so its start is not missed.
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
      break;
    case TouchPhase::Stationary:
    case TouchPhase::Began:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      t.phase = phase;
      if (id == kMousePointerId) SetMouseButton(0, false);
      break;
  }
}

void Input::OnMouseMove(float x, float y) {
  mousePosition_ = {x, y};
}

void Input::OnMouseButton(int button, bool down) {
  if (!ValidMouseButton(button)) return;
  // OnPointer sets the button state itself through SetMouseButton, so setting it here as well
  // would do the work twice.
  if (button == 0) {
    OnPointer(kMousePointerId, down ? TouchPhase::Began : TouchPhase::Ended, mousePosition_.x,
              mousePosition_.y);
    return;
  }
  SetMouseButton(button, down);
}

void Input::OnMouseWheel(float dx, float dy) {
  // Summed because several wheel events can arrive in one frame; BeginFrame sets it back to zero.
  mouseScroll_ += Vector2{dx, dy};
}

// Expects a valid button index. Repeats of the same state are dropped so that they create no false
// edges.
void Input::SetMouseButton(int button, bool down) {
  if (mouseHeld_[button] == down) return;
  mouseHeld_[button] = down;
  (down ? mouseDown_ : mouseUp_)[button] = true;
}

void Input::OnGamepadButton(int pad, GamepadButton button, bool down) {
  // kAnyGamepad is for queries only and must not become the id of a stored pad.
  if (pad == kAnyGamepad || !ValidButton(button)) return;
  // An event from an unknown pad registers it, so no connect event is needed first.
  Buttons& b = PadFor(pad).buttons;
  const std::size_t i = ButtonIndex(button);
  if (b.held[i] == down) return;
  b.held[i] = down;
  (down ? b.down : b.up)[i] = true;
  if (down) {
    lastDevice_ = InputDevice::Gamepad;
    lastGamepad_ = pad;
  }
}

void Input::OnGamepadAxis(int pad, GamepadAxis axis, float value) {
  const auto i = static_cast<std::size_t>(axis);
  if (pad == kAnyGamepad || i >= kGamepadAxisCount) return;
  const float v = SanitizeAxis(axis, value);
  PadFor(pad).axes[i] = v;
  // Only a push past half travel marks the pad as last used, so slight stick drift does not take
  // over from the keyboard or pointer.
  if (std::abs(v) > 0.5f) {
    lastDevice_ = InputDevice::Gamepad;
    lastGamepad_ = pad;
  }
}

void Input::SetGamepadStyle(int pad, GamepadStyle style) {
  if (pad == kAnyGamepad) return;
  PadFor(pad).style = style;
}

GamepadStyle Input::GetGamepadStyle(int pad) const {
  const Pad* p = FindPad(pad);
  return p != nullptr ? p->style : GamepadStyle::Generic;
}

void Input::OnGamepadConnected(int pad, bool connected) {
  if (pad == kAnyGamepad) return;
  if (connected) {
    // Called for its effect: it adds the pad or marks it connected again.
    PadFor(pad);
    return;
  }
  Pad* p = FindPad(pad);
  if (p == nullptr || !p->connected) return;
  // The pad stays in the list so that its Up edges can be read this frame; the next BeginFrame
  // removes it.
  p->connected = false;
  // Merged with |= to keep releases already recorded this frame.
  p->buttons.up |= p->buttons.held;
  p->buttons.held.reset();
  p->axes.fill(0.0f);
}

void Input::OnBack() {
  backPressed_ = true;
}

// Lets go of everything as if released, so held controls report Up edges and open touches end as
// Canceled. Axes return to 0 without an edge.
void Input::ReleaseAll() {
  keyUp_ |= keyHeld_;
  keyHeld_.reset();
  mouseUp_ |= mouseHeld_;
  mouseHeld_.reset();
  for (Touch& t : touches_) {
    // A touch that already ended normally keeps Ended.
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  }
  for (Pad& p : pads_) {
    p.buttons.up |= p.buttons.held;
    p.buttons.held.reset();
    p.axes.fill(0.0f);
  }
}

bool Input::GetKey(KeyCode key) const {
  return ValidKey(key) && keyHeld_[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) const {
  return ValidKey(key) && keyDown_[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) const {
  return ValidKey(key) && keyUp_[KeyIndex(key)];
}
bool Input::AnyKeyDown() const {
  return keyDown_.any();
}

Touch Input::GetTouch(int index) const {
  // A bad index gives a default Touch, not an error.
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[static_cast<std::size_t>(index)];
}

// Points into touches_, so the result must not be kept across BeginFrame or further pointer
// events.
const Touch* Input::FindTouch(int id) const {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

bool Input::GetMouseButton(int button) const {
  return ValidMouseButton(button) && mouseHeld_[button];
}
bool Input::GetMouseButtonDown(int button) const {
  return ValidMouseButton(button) && mouseDown_[button];
}
bool Input::GetMouseButtonUp(int button) const {
  return ValidMouseButton(button) && mouseUp_[button];
}

Input::Pad* Input::FindPad(int pad) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
  return it == pads_.end() ? nullptr : &*it;
}

const Input::Pad* Input::FindPad(int pad) const {
  auto it = std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
  return it == pads_.end() ? nullptr : &*it;
}

// Finds or creates the pad and always marks it connected. The reference lasts only until pads_
// changes.
Input::Pad& Input::PadFor(int pad) {
  Pad* p = FindPad(pad);
  if (p == nullptr) {
    pads_.push_back(Pad{});
    p = &pads_.back();
    p->id = pad;
  }
  p->connected = true;
  return *p;
}

// Tests one pad, or with kAnyGamepad whether any pad passes. Disconnected pads are included, which
// is how their last Up edges are seen.
template <typename Fn>
bool Input::AnyPad(int pad, Fn&& test) const {
  if (pad != kAnyGamepad) {
    const Pad* p = FindPad(pad);
    return p != nullptr && test(*p);
  }
  return std::any_of(pads_.begin(), pads_.end(), test);
}

std::vector<int> Input::ConnectedGamepads() const {
  std::vector<int> ids;
  for (const Pad& p : pads_) {
    if (p.connected) ids.push_back(p.id);
  }
  return ids;
}

bool Input::IsGamepadConnected(int pad) const {
  return AnyPad(pad, [](const Pad& p) { return p.connected; });
}

bool Input::GetGamepadButton(int pad, GamepadButton button) const {
  if (!ValidButton(button)) return false;
  return AnyPad(pad, [i = ButtonIndex(button)](const Pad& p) { return p.buttons.held[i]; });
}

bool Input::GetGamepadButtonDown(int pad, GamepadButton button) const {
  if (!ValidButton(button)) return false;
  return AnyPad(pad, [i = ButtonIndex(button)](const Pad& p) { return p.buttons.down[i]; });
}

bool Input::GetGamepadButtonUp(int pad, GamepadButton button) const {
  if (!ValidButton(button)) return false;
  return AnyPad(pad, [i = ButtonIndex(button)](const Pad& p) { return p.buttons.up[i]; });
}

// Returns the value farthest from zero with its sign: pads at 0.5 and -0.8 give -0.8. No matching
// connected pad gives 0.
float Input::GetGamepadAxis(int pad, GamepadAxis axis) const {
  const auto i = static_cast<std::size_t>(axis);
  if (i >= kGamepadAxisCount) return 0.0f;
  float best = 0.0f;
  for (const Pad& p : pads_) {
    if (!p.connected || (pad != kAnyGamepad && p.id != pad)) continue;
    if (std::abs(p.axes[i]) > std::abs(best)) best = p.axes[i];
  }
  return best;
}

// OnBack reports no release, so the flag counts as both held and down until the next BeginFrame.
bool Input::GetBackKey() const {
  return backPressed_ || GetKey(KeyCode::Escape);
}
bool Input::GetBackKeyDown() const {
  return backPressed_ || GetKeyDown(KeyCode::Escape);
}

void Input::SetCurrent(Input* input) {
  CurrentSlot() = input;
}

const Input& Input::Current() {
  // An untouched Input stands in when none is set, so callers get a valid reference on which
  // nothing is pressed.
  static const Input idle;
  const Input* current = CurrentSlot();
  return current != nullptr ? *current : idle;
}

}  // namespace engine
