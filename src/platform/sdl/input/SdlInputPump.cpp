/*
 * Translates SDL events into engine input events. HandleEvent picks a branch by event type, that
 * branch converts codes and positions and passes the result to feed_, and the optional listener
 * sees the raw event last. Touch ids depend on fingers_ and endedPointerIds_, which PollEvents,
 * HandleFinger and SetPaused change between them, while controllers_ holds the open pads by SDL
 * instance id. Focus, minimise and app lifecycle events all meet in SetPaused.
 */
#include "platform/sdl/input/SdlInputPump.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "platform/sdl/app/SdlWindow.h"
#include "platform/sdl/input/SdlKeyMap.h"
#include "platform/sdl/input/SdlPadStyle.h"

namespace sdlbackend {

using engine::InputEvent;
using engine::TouchPhase;

// ownFeed_ must stay declared before feed_ in the class: members initialise in declaration order,
// and feed_ binds to the object ownFeed_ points to.
SdlInputPump::SdlInputPump(engine::Input& input)
    : ownFeed_(std::make_unique<engine::InputFeed>(input)), feed_(*ownFeed_) {
  StartSubsystems();
}

SdlInputPump::SdlInputPump(engine::InputFeed& feed) : feed_(feed) {
  StartSubsystems();
}

// SDL's controller subsystem brings up the event subsystem with it, so events are started alone
// only when controllers fail; keyboard, mouse and touch then still work. startedSubsystems_ stays
// 0 if both fail, which tells the destructor to quit nothing.
void SdlInputPump::StartSubsystems() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    startedSubsystems_ = SDL_INIT_GAMECONTROLLER;
  } else {
    engine::Log::Warning("Input: no game controller support ({})", SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
      startedSubsystems_ = SDL_INIT_EVENTS;
    } else {
      engine::Log::Error("Input: cannot start SDL events: {}", SDL_GetError());
    }
  }
}

// Controllers are closed while their subsystem is still running. SDL counts subsystem starts, so
// the quit gives back just the start made here.
SdlInputPump::~SdlInputPump() {
  for (auto& [instance, controller] : controllers_)
    SDL_GameControllerClose(controller);
  controllers_.clear();
  if (startedSubsystems_ != 0) SDL_QuitSubSystem(startedSubsystems_);
}

void SdlInputPump::Pump() {
  feed_.BeginFrame();
  PollEvents();
}

// Ids of fingers lifted during the previous call become free here, so this belongs once in each
// input frame; a second call in the same frame could reuse an id too early.
void SdlInputPump::PollEvents() {
  endedPointerIds_.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
    HandleEvent(event);
}

void SdlInputPump::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      feed_.Feed(InputEvent::Quit());
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event.button);
      break;
    case SDL_MOUSEWHEEL:
      // Wheel events made up from touch are dropped. A flipped wheel reports opposite signs, so
      // preciseY of -1 with the flipped direction is fed as 1.
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        feed_.Feed(InputEvent::Wheel(event.wheel.preciseX * flip, event.wheel.preciseY * flip));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger);
      break;
    // `which` changes meaning between these two events: a device index when added, an instance id
    // when removed.
    case SDL_CONTROLLERDEVICEADDED:
      ControllerAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ControllerRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button or axis the engine has no name for feeds nothing, though the listener still
      // receives the event.
      if (auto button = GamepadButtonFromSdl(event.cbutton.button)) {
        feed_.Feed(
            InputEvent::PadButton(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN));
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto axis = GamepadAxisFromSdl(event.caxis.axis)) {
        feed_.Feed(InputEvent::PadAxis(event.caxis.which, *axis, GamepadAxisValue(*axis, event.caxis.value)));
      }
      break;
    default:
      break;
  }
  if (listener_) listener_(event);
}

// The back key becomes a single Back event: its repeats and release are swallowed and no Key event
// follows. Other keys are fed on press, repeat and release alike.
void SdlInputPump::HandleKey(const SDL_KeyboardEvent& key) {
  const bool down = key.state == SDL_PRESSED;
  const SDL_Scancode scancode = key.keysym.scancode;
  if (scancode == SDL_SCANCODE_AC_BACK) {
    if (down && key.repeat == 0) feed_.Feed(InputEvent::Back());
    return;
  }
  // Without the repeat test, holding F11 would keep flipping the window mode. There is no return,
  // so the engine sees F11 as an ordinary key too.
  if (scancode == SDL_SCANCODE_F11 && down && key.repeat == 0 && window_ != nullptr) {
    window_->ToggleFullscreen();
  }
  // Escape needs no extra call: Input counts it as the back key.
  feed_.Feed(InputEvent::Key(KeyFromScancode(scancode), down));
}

void SdlInputPump::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
  // Touch screens also produce copies as mouse events; the finger events already cover them.
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  const engine::Vector2 at = Mapping().FromWindow(static_cast<float>(motion.x), static_cast<float>(motion.y));
  // With button 0 held the motion is a drag of the mouse pointer; otherwise it is a plain hover.
  if (input().GetMouseButton(0)) {
    feed_.Feed(InputEvent::Pointer(engine::Input::kMousePointerId, TouchPhase::Moved, at.x, at.y));
  } else {
    feed_.Feed(InputEvent::MouseMove(at.x, at.y));
  }
}

// Feeds the position first and the button second. Releasing button 0 at a new spot therefore gives
// a Moved there, then the release.
void SdlInputPump::HandleMouseButton(const SDL_MouseButtonEvent& button) {
  if (button.which == SDL_TOUCH_MOUSEID) return;
  const auto index = MouseButtonFromSdl(button.button);
  if (!index) return;
  const engine::Vector2 at = Mapping().FromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
  // The press lands where the button event says, even if no motion event came first.
  if (input().GetMouseButton(0)) {
    feed_.Feed(InputEvent::Pointer(engine::Input::kMousePointerId, TouchPhase::Moved, at.x, at.y));
  } else {
    feed_.Feed(InputEvent::MouseMove(at.x, at.y));
  }
  feed_.Feed(InputEvent::MouseButton(*index, button.state == SDL_PRESSED));
}

// Only a finger going down may create a pointer id. Motion or lift of an unknown finger is
// ignored, as happens when SetPaused cleared fingers_ while the finger was still on the screen.
void SdlInputPump::HandleFinger(const SDL_TouchFingerEvent& finger) {
  // Fingers SDL makes up from the mouse would duplicate pointer 0.
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  const engine::Vector2 at = Mapping().FromNormalized(finger.x, finger.y);
  if (finger.type == SDL_FINGERDOWN) {
    const int id = PointerIdFor(finger.touchId, finger.fingerId, true);
    feed_.Feed(InputEvent::Pointer(id, TouchPhase::Began, at.x, at.y));
    return;
  }
  const int id = PointerIdFor(finger.touchId, finger.fingerId, false);
  if (id < 0) return;
  if (finger.type == SDL_FINGERMOTION) {
    feed_.Feed(InputEvent::Pointer(id, TouchPhase::Moved, at.x, at.y));
    return;
  }
  feed_.Feed(InputEvent::Pointer(id, TouchPhase::Ended, at.x, at.y));
  // The finger is forgotten but its id is parked, so PointerIdFor keeps skipping it until the next
  // PollEvents.
  std::erase_if(fingers_, [id](const Finger& f) { return f.pointerId == id; });
  endedPointerIds_.push_back(id);
}

// Returns the id a finger already has, or -1 when it has none and `create` is false. New ids start
// at 1 because the mouse is pointer 0. With ids 1, 2 and 3 down, lifting 2 and touching again in
// the same frame gives 4; one frame later it would give 2.
int SdlInputPump::PointerIdFor(SDL_TouchID touch, SDL_FingerID finger, bool create) {
  for (const Finger& f : fingers_) {
    if (f.touch == touch && f.finger == finger) return f.pointerId;
  }
  if (!create) return -1;
  // The smallest id not held by a finger and not lifted this frame (Input still reports that one as
  // Ended until the next frame begins).
  int id = 1;
  auto taken = [&](int candidate) {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& f) { return f.pointerId == candidate; }) ||
           std::find(endedPointerIds_.begin(), endedPointerIds_.end(), candidate) != endedPointerIds_.end();
  };
  while (taken(id))
    ++id;
  fingers_.push_back(Finger{touch, finger, id});
  return id;
}

void SdlInputPump::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (window_ != nullptr) window_->HandleWindowEvent(event);
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      // Not every window manager takes the focus away from a minimised window.
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetPaused(false);
      break;
    default:
      break;
  }
}

// May run twice for one loss of focus, for example focus lost and then minimised: the release is
// fed again, but Pause only if the application's state differs. Releasing comes before the pause
// event.
void SdlInputPump::SetPaused(bool paused) {
  // Keys held while focus leaves never report their release; let go of everything now.
  if (paused) {
    feed_.Feed(InputEvent::ReleaseAll());
    fingers_.clear();
  }
  if (engine::Application::IsPaused() != paused) feed_.Feed(InputEvent::Pause(paused));
}

void SdlInputPump::ControllerAdded(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    engine::Log::Warning("Input: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The device index can shift as pads come and go, so the instance id, fixed while the pad is
  // connected, serves as the key and the engine's pad id.
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (controllers_.count(instance) != 0) {
    // Already open (SDL reports pads present at start-up more than once); drop the extra reference.
    SDL_GameControllerClose(controller);
    return;
  }
  controllers_[instance] = controller;
  feed_.Feed(InputEvent::PadConnected(instance, true, PadStyleOf(SDL_GameControllerGetType(controller))));
  const char* name = SDL_GameControllerName(controller);
  engine::Log::Info("Input: gamepad {} connected ({})", instance, name != nullptr ? name : "unnamed");
}

// The disconnect is fed even when the pad is not in controllers_, for instance because opening it
// failed.
void SdlInputPump::ControllerRemoved(SDL_JoystickID instance) {
  const auto it = controllers_.find(instance);
  if (it != controllers_.end()) {
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
  }
  feed_.Feed(InputEvent::PadConnected(instance, false));
  engine::Log::Info("Input: gamepad {} disconnected", instance);
}

// A window's mapping wins over the one set by SetPointerMapping, which counts only while no window
// is set.
const PointerMapping& SdlInputPump::Mapping() const {
  return window_ != nullptr ? window_->pointerMapping() : mapping_;
}

}  // namespace sdlbackend
