/*
 * Hands links to the system through SDL and logs the outcome; InstallSdlUrlOpener registers that
 * function as the URL opener of the engine's Application.
 */
#include "platform/sdl/app/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace sdlbackend {

bool OpenUrlWithSystem(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log::Warning("OpenURL {} failed: {}", url, SDL_GetError());
    return false;
  }
  engine::Log::Info("OpenURL {}", url);
  return true;
}

void InstallSdlUrlOpener() {
  engine::Application::SetUrlOpener(&OpenUrlWithSystem);
}

}  // namespace sdlbackend
