/*
 * Opens the game window with its renderer and keeps sizes and pointer mapping in step with it.
 * Create brings up video, window and renderer in that order and stores each in the object as soon
 * as it exists, so an early return leaves the destructor to undo just what was done. Refresh is
 * the one place that rebuilds the mapping; Create, window events and full-screen changes all go
 * through it.
 */
#include "platform/sdl/app/SdlWindow.h"

#include "engine/core/Log.h"

namespace sdlbackend {
namespace {

// Fills `name` and `software` from what SDL really created, not from what was asked for, and
// returns a longer text for the log, such as "opengl (accelerated, vsync)".
std::string Describe(SDL_Renderer* renderer, std::string& name, bool& software) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) {
    name = "unknown";
    software = false;
    return name;
  }
  name = info.name != nullptr ? info.name : "unknown";
  software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  std::string text = name;
  text += software ? " (software" : " (accelerated";
  if ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0) text += ", vsync";
  text += ")";
  return text;
}

// Docks, task bars and window switchers name a window by its class (X11) or application id
// (Wayland), which SDL otherwise takes from the executable's file name; it is read when video
// starts. A value the user set is kept.
void NameTheApplication(const std::string& title) {
  for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
    if (SDL_getenv(variable) == nullptr) SDL_setenv(variable, title.c_str(), 0);
  }
  SDL_SetHintWithPriority(SDL_HINT_APP_NAME, title.c_str(), SDL_HINT_DEFAULT);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string& error) {
  std::unique_ptr<SdlWindow> self(new SdlWindow());
  NameTheApplication(options.title);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    engine::Log::Error("Window: {}", error);
    return nullptr;
  }
  // Set only after a successful start, so the destructor never stops a subsystem this object did
  // not start.
  self->videoStarted_ = true;

  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
  if (self->window_ == nullptr) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    engine::Log::Error("Window: {}", error);
    return nullptr;
  }

  if (!options.softwareRenderer) {
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, rendererFlags);
    if (self->renderer_ == nullptr) {
      engine::Log::Warning("Window: no accelerated renderer ({}); using the software renderer",
                           SDL_GetError());
    }
  }
  // Reached both when the software renderer was asked for and when the accelerated attempt failed.
  // Index -1 lets SDL pick the first driver that supports the flags.
  if (self->renderer_ == nullptr) {
    Uint32 rendererFlags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, rendererFlags);
  }
  if (self->renderer_ == nullptr) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    engine::Log::Error("Window: {}", error);
    return nullptr;
  }

  const std::string described = Describe(self->renderer_, self->rendererName_, self->software_);
  // Needs the renderer in place to read its output size, and must precede the log line, which
  // prints the mapping.
  self->Refresh();
  engine::Log::Info("Window: {}x{}, renderer {}, output {}x{} pixels", self->mapping_.windowSize.width,
                    self->mapping_.windowSize.height, described, self->mapping_.outputSize.width,
                    self->mapping_.outputSize.height);
  return self;
}

SdlWindow::~SdlWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Refresh() {
  engine::IntSize window;
  SDL_GetWindowSize(window_, &window.width, &window.height);
  // Starting from the window size gives a pointer scale of 1 when there is no renderer; the reset
  // below does the same when the query fails.
  engine::IntSize output = window;
  if (renderer_ != nullptr && SDL_GetRendererOutputSize(renderer_, &output.width, &output.height) != 0) {
    output = window;
  }
  mapping_ = PointerMapping::ForWindow(window, output);
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.windowID != SDL_GetWindowID(window_)) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    // Moving to another display can change the pixel density, and so the output size, while the
    // window size stays the same.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
      Refresh();
      break;
    default:
      break;
  }
}

bool SdlWindow::IsFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of
  // full screen answers true.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warning("Window: cannot {} full screen: {}", fullscreen ? "enter" : "leave", SDL_GetError());
    return;
  }
  Refresh();
}

}  // namespace sdlbackend
