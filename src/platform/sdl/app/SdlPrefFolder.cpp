#include "platform/sdl/app/SdlPrefFolder.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"

namespace sdlbackend {

std::filesystem::path ConfigureDataFolder(const std::string& dataDir) {
  std::filesystem::path chosen;
  if (!dataDir.empty()) {
    chosen = dataDir;
  } else {
    char* prefPath = SDL_GetPrefPath("Valdrome", "valdrome");
    if (prefPath == nullptr) {
      engine::Log::Warning("No preference folder from SDL ({}); saves go to {}", SDL_GetError(),
                           engine::DataFolder::DefaultPath().string());
      return {};
    }
    chosen = prefPath;
    SDL_free(prefPath);
    // SDL ends the path with a separator; drop it so the folder prints and compares cleanly.
    if (!chosen.has_filename()) chosen = chosen.parent_path();
  }
  engine::DataFolder::SetPath(chosen);
  return chosen;
}

}  // namespace sdlbackend
