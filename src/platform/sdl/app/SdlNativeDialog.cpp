#include "platform/sdl/app/SdlNativeDialog.h"

#include <array>

#include "engine/core/Log.h"

namespace sdlbackend {

void SdlNativeDialog::Show(const std::string& title, const std::string& message, const std::string& button1,
                           const std::string& button2, Callback onClosed) {
  // SDL lays buttons out in array order on most systems; ids are the indices the callback reports.
  std::array<SDL_MessageBoxButtonData, 2> buttons{};
  buttons[0].flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  buttons[0].buttonid = 0;
  buttons[0].text = button1.c_str();
  buttons[1].flags = 0;
  buttons[1].buttonid = 1;
  buttons[1].text = button2.c_str();

  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = parent_;
  data.title = title.c_str();
  data.message = message.c_str();
  data.numbuttons = button2.empty() ? 1 : 2;
  data.buttons = buttons.data();

  int chosen = -1;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
    engine::Log::Warning("Dialog {}: cannot show a message box ({}); answering {}", title, SDL_GetError(),
                         button1);
    chosen = 0;
  } else {
    engine::Log::Info("Dialog {}: {} chosen", title, chosen == 1 ? button2 : button1);
  }
  // Closing the box without a button (window manager close) counts as the safe answer.
  if (chosen != 1) chosen = 0;
  if (onClosed) onClosed(chosen);
}

}  // namespace sdlbackend
