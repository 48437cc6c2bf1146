#pragma once
// Drains SDL's event queue once per frame into the engine's input feed: keyboard, mouse (pointer 0),
// touch fingers (pointers 1, 2, ...), game controllers with hot-plug, the back key, quit and focus
// changes. Everything goes through engine::InputFeed, so a recording sees it all.
//
// Typical use: engine.onPumpInput.Subscribe([&] { pump.Pump(); }, &pump);
// Main thread only.

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "platform/sdl/app/Letterbox.h"

namespace sdlbackend {

class SdlWindow;

class SdlInputPump {
 public:
  // Feeds `input` (not owned; must outlive the pump). Starts SDL's event and game controller parts;
  // controllers already plugged in arrive as "added" events on the first pumps.
  explicit SdlInputPump(engine::Input& input);
  // The same, feeding through `feed` (not owned; must outlive the pump).
  explicit SdlInputPump(engine::InputFeed& feed);
  // Closes the controllers it opened and stops the SDL parts it started.
  ~SdlInputPump();
  SdlInputPump(const SdlInputPump&) = delete;
  SdlInputPump& operator=(const SdlInputPump&) = delete;

  // With a window (not owned, may be null): pointer positions use its mapping, its size events reach it
  // and F11 toggles its full screen. Without one, the mapping given to SetPointerMapping is used.
  void SetWindow(SdlWindow* window) { window_ = window; }
  void SetPointerMapping(const PointerMapping& mapping) { mapping_ = mapping; }
  // Called with every event after the pump has handled it (debug tools, text entry); may be empty.
  void SetEventListener(std::function<void(const SDL_Event&)> listener) { listener_ = std::move(listener); }

  // Starts the input frame (InputFeed::BeginFrame) and handles every queued event.
  void Pump();
  // Handles every queued event; for a caller that starts the frame itself.
  void PollEvents();
  // Handles one event; Pump calls this for each.
  void HandleEvent(const SDL_Event& event);

  // Controllers this pump has open; each one's SDL instance id is its engine pad id.
  std::size_t OpenControllerCount() const { return controllers_.size(); }

 private:
  void StartSubsystems();
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
  void HandleMouseButton(const SDL_MouseButtonEvent& button);
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void ControllerAdded(int deviceIndex);
  void ControllerRemoved(SDL_JoystickID instance);
  void SetPaused(bool paused);
  const PointerMapping& Mapping() const;
  int PointerIdFor(SDL_TouchID touch, SDL_FingerID finger, bool create);

  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int pointerId;
  };

  engine::Input& input() { return feed_.input(); }

  std::unique_ptr<engine::InputFeed> ownFeed_;  // when made from an Input
  engine::InputFeed& feed_;
  SdlWindow* window_ = nullptr;
  PointerMapping mapping_;
  std::function<void(const SDL_Event&)> listener_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::vector<Finger> fingers_;       // fingers down now
  std::vector<int> endedPointerIds_;  // fingers lifted this frame: their ids wait one frame
  Uint32 startedSubsystems_ = 0;
};

}  // namespace sdlbackend
