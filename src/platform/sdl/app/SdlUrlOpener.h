#pragma once
// Opening links in the system's browser or store through SDL_OpenURL.

#include <string>

namespace sdlbackend {

// Asks the system to open `url`; returns whether it accepted. Failures are logged with SDL's reason.
bool OpenUrlWithSystem(const std::string& url);
// Makes engine::Application::OpenURL go through OpenUrlWithSystem.
void InstallSdlUrlOpener();

}  // namespace sdlbackend
