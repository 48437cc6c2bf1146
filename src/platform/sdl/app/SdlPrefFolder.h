#pragma once
// Choosing the folder for saves and settings on the desktop.

#include <filesystem>
#include <string>

namespace sdlbackend {

// Points engine::DataFolder at `dataDir` when it is not empty (the --data-dir option), else at SDL's
// preference folder for the game (SDL_GetPrefPath("Valdrome", "valdrome"), e.g.
// ~/.local/share/Valdrome/valdrome). When SDL has no preference folder the engine's default is kept
// and a warning logged. Returns the folder chosen (empty when the default was kept).
std::filesystem::path ConfigureDataFolder(const std::string& dataDir);

}  // namespace sdlbackend
