#pragma once
// Raw device state for the current frame: keyboard, mouse and touch pointers, gamepads, back key.
//
// A backend (or a test script) feeds events through the On* calls; the engine calls BeginFrame()
// once at the start of every frame, before feeding that frame's events. Readers then see:
//   held  - the key/button is down now;
//   Down  - it went down at least once since BeginFrame (still true if it also went up again,
//           so a press shorter than a frame is never lost);
//   Up    - it went up at least once since BeginFrame.
// Main thread only. One instance is normally owned by the engine and published with SetCurrent().

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// Where the player's last press came from (hints follow it).
enum class InputDevice : std::uint8_t { None, Keyboard, Pointer, Gamepad };

// One active pointer: a finger, or the mouse while its primary button is held (id 0).
// Positions are pixels of the game's letterboxed viewport (the desktop pump maps window coordinates
// into it): origin top-left, y grows downwards.
struct Touch {
  int id = -1;
  Vector2 position{0.0f, 0.0f};
  Vector2 deltaPosition{0.0f, 0.0f};  // movement since the previous frame, pixels
  TouchPhase phase = TouchPhase::Canceled;
  // True on the frame the pointer began, even when it also ended within that frame
  // (phase then reads Ended, so the press is not lost).
  bool beganThisFrame = false;
};

class Input {
 public:
  static constexpr int kMousePointerId = 0;    // touches from backends use ids >= 1
  static constexpr int kMouseButtonCount = 3;  // 0 primary, 1 secondary, 2 middle
  static constexpr int kAnyGamepad = -1;       // pad argument meaning "any connected pad"

  // ---- Feeding (backends, scripted sources) ----

  // Starts a new frame: clears the Down/Up edges, drops pointers that ended or were canceled last
  // frame, marks the remaining pointers Stationary and clears the wheel and back-key press.
  void BeginFrame();
  // A key went down or up. Repeated "down" while already held (auto-repeat) is ignored.
  void OnKey(KeyCode key, bool down);
  // Pointer event in viewport pixels. Began adds (or restarts) the pointer; Moved/Stationary/Ended/
  // Canceled for an unknown id are ignored. Id 0 is the mouse: its Began/Ended/Canceled also drive
  // mouse button 0, and its position is the mouse position.
  void OnPointer(int id, TouchPhase phase, float x, float y);
  // Mouse moved with no button held (hover); with button 0 held, send OnPointer(0, Moved, ...).
  void OnMouseMove(float x, float y);
  // Mouse button 0..2. Button 0 is forwarded as pointer 0 Began/Ended at the current mouse position.
  void OnMouseButton(int button, bool down);
  // Wheel movement in notches (positive y = away from the user); summed over the frame.
  void OnMouseWheel(float dx, float dy);
  // A gamepad button changed. A pad seen for the first time counts as connected.
  void OnGamepadButton(int pad, GamepadButton button, bool down);
  // A gamepad axis moved; sticks are clamped to -1..1, triggers to 0..1, NaN reads 0.
  void OnGamepadAxis(int pad, GamepadAxis axis, float value);
  // A pad was plugged in or removed. Removing reports Up for its held buttons and zeroes its axes.
  void OnGamepadConnected(int pad, bool connected);
  // The platform's back key (phones): reads as pressed and held for the current frame only.
  void OnBack();
  // Releases everything (window lost focus): held keys and buttons report Up, pointers are Canceled.
  void ReleaseAll();

  // ---- Keyboard ----
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool AnyKeyDown() const;  // any keyboard key went down this frame

  // ---- Pointers ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The i-th active pointer (order of arrival); out of range gives a default Touch with id -1.
  Touch GetTouch(int index) const;
  // The pointer with this id, or nullptr. The pointer is owned by Input and valid until the next feed call.
  const Touch* FindTouch(int id) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // ---- Mouse ----
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 mousePosition() const { return mousePosition_; }  // viewport pixels, origin top-left
  Vector2 mouseScrollDelta() const { return mouseScroll_; }

  // ---- Gamepads (pad = backend id, or kAnyGamepad) ----
  std::vector<int> ConnectedGamepads() const;  // ids in order of first connection
  bool IsGamepadConnected(int pad) const;
  bool GetGamepadButton(int pad, GamepadButton button) const;
  bool GetGamepadButtonDown(int pad, GamepadButton button) const;
  bool GetGamepadButtonUp(int pad, GamepadButton button) const;
  // Raw value (no dead zone). With kAnyGamepad: the value of largest magnitude among connected pads.
  float GetGamepadAxis(int pad, GamepadAxis axis) const;
  // How the pad marks its buttons (Generic until the backend says; also for unknown pads).
  void SetGamepadStyle(int pad, GamepadStyle style);
  GamepadStyle GetGamepadStyle(int pad) const;

  // ---- The last device pressed: a key, a pointer going down, a pad button or a stick or trigger
  // pushed past half way. lastGamepad() is the pad of the last pad input (-1 before any).
  InputDevice lastDevice() const { return lastDevice_; }
  int lastGamepad() const { return lastGamepad_; }

  // ---- Back key: Escape on the desktop, or the platform back key ----
  bool GetBackKey() const;
  bool GetBackKeyDown() const;

  // ---- The engine's current instance ----
  // Publishes `input` (not owned; may be null) for code that has no Input at hand.
  static void SetCurrent(Input* input);
  // The published instance, or an always-idle instance when none is set (reads never crash).
  static const Input& Current();

 private:
  struct Buttons {
    std::bitset<kGamepadButtonCount> held, down, up;
  };
  struct Pad {
    int id = 0;
    bool connected = false;
    Buttons buttons;
    std::array<float, kGamepadAxisCount> axes{};
    GamepadStyle style = GamepadStyle::Generic;
  };

  Pad* FindPad(int pad);
  const Pad* FindPad(int pad) const;
  Pad& PadFor(int pad);
  void SetMouseButton(int button, bool down);
  template <typename Fn>
  bool AnyPad(int pad, Fn&& test) const;

  std::bitset<kKeyCodeCount> keyHeld_, keyDown_, keyUp_;
  std::vector<Touch> touches_;
  std::bitset<kMouseButtonCount> mouseHeld_, mouseDown_, mouseUp_;
  Vector2 mousePosition_{0.0f, 0.0f};
  Vector2 mouseScroll_{0.0f, 0.0f};
  std::vector<Pad> pads_;
  bool backPressed_ = false;
  InputDevice lastDevice_ = InputDevice::None;
  int lastGamepad_ = -1;
};

}  // namespace engine
