#pragma once
// engine::NativeDialog shown with SDL_ShowMessageBox. The box is modal: Show blocks until the player
// picks a button and calls the callback before returning.

#include <SDL.h>

#include "engine/platform/NativeDialog.h"

namespace sdlbackend {

class SdlNativeDialog final : public engine::NativeDialog {
 public:
  // `parent` (not owned, may be null) is the window the box sits over.
  explicit SdlNativeDialog(SDL_Window* parent = nullptr) : parent_(parent) {}

  // Escape and Return pick button1. When SDL cannot show the box (no display) this logs a warning and
  // answers button1 like the headless dialog.
  void Show(const std::string& title, const std::string& message, const std::string& button1,
            const std::string& button2, Callback onClosed) override;

 private:
  SDL_Window* parent_;
};

}  // namespace sdlbackend
