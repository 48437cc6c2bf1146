#pragma once
// The game window and its SDL renderer. Owns both (the renderer is destroyed first) and keeps the
// letterboxed 16:9 viewport and the pointer mapping up to date as the window changes size.
// Main thread only.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"
#include "platform/sdl/app/Letterbox.h"

namespace sdlbackend {

struct WindowOptions {
  std::string title = "Valdrome";
  int width = 1280;  // window coordinates
  int height = 720;
  bool vsync = true;
  // Skip the accelerated renderer and use SDL's software one straight away.
  bool softwareRenderer = false;
};

class SdlWindow {
 public:
  // Initialises SDL's video part and opens a resizable window with an accelerated, vsynced renderer,
  // falling back to the software renderer when that cannot be made; logs which one is used.
  // On failure (no display, no renderer at all) returns null and sets `error` to SDL's reason.
  static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Owned by this object; valid for its lifetime.
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The renderer's name as SDL reports it ("opengl", "software"...), and whether it is the software one.
  const std::string& rendererName() const { return rendererName_; }
  bool isSoftwareRenderer() const { return software_; }

  // Sizes as of the last Refresh(): window coordinates, and renderer output pixels.
  engine::IntSize windowSize() const { return mapping_.windowSize; }
  engine::IntSize outputSize() const { return mapping_.outputSize; }
  // The letterboxed 16:9 area of the output, in output pixels.
  engine::IntRect viewport() const { return mapping_.viewport; }
  const PointerMapping& pointerMapping() const { return mapping_; }

  // Re-reads the window and output sizes. Called for every window event; cheap.
  void Refresh();
  // Handles a window event of this window (size changes); other events are ignored.
  void HandleWindowEvent(const SDL_WindowEvent& event);

  // Switches between a window and borderless full screen on the current display. Logs and keeps the
  // current mode when SDL refuses.
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
  bool IsFullscreen() const;

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  bool software_ = false;
  bool videoStarted_ = false;
  PointerMapping mapping_;
};

}  // namespace sdlbackend
