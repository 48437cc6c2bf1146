#pragma once
// A system message box with one or two buttons (rating and update prompts). The platform installs its
// own with SetCurrent(); until then a headless one logs the dialog and answers with the first button.
// Main thread only.

#include <functional>
#include <string>

namespace engine {

class NativeDialog {
 public:
  // Receives the index of the chosen button: 0 for button1, 1 for button2.
  using Callback = std::function<void(int buttonIndex)>;

  virtual ~NativeDialog() = default;

  // Shows `message` under `title` with the buttons `button1` and `button2` (an empty button2 shows a
  // single button). `onClosed` (may be empty) runs once with the chosen button; implementations may call
  // it before Show returns. button1 is the safe answer: it is what Escape and failures pick.
  virtual void Show(const std::string& title, const std::string& message, const std::string& button1,
                    const std::string& button2, Callback onClosed) = 0;

  // The installed dialog, or the headless one when none is installed.
  static NativeDialog& Current();
  // Installs `dialog` (not owned; it must outlive its use); null returns to the headless one.
  static void SetCurrent(NativeDialog* dialog);
};

// Logs "Dialog <title>: <message> [<button1> | <button2>] -> <button1>" at Info and answers 0 at once.
class HeadlessNativeDialog final : public NativeDialog {
 public:
  void Show(const std::string& title, const std::string& message, const std::string& button1,
            const std::string& button2, Callback onClosed) override;
};

}  // namespace engine
