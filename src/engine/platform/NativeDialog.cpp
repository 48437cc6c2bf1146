/*
 * Keeps the process-wide dialog choice in one function-local slot that SetCurrent writes and
 * Current reads on each call, so a reference obtained earlier does not follow a later install.
 */
#include "engine/platform/NativeDialog.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct DialogSlot {
  HeadlessNativeDialog headless;
  NativeDialog* installed = nullptr;
};

DialogSlot& Slot() {
  static DialogSlot slot;
  return slot;
}

}  // namespace

NativeDialog& NativeDialog::Current() {
  DialogSlot& slot = Slot();
  return slot.installed != nullptr ? *slot.installed : slot.headless;
}

void NativeDialog::SetCurrent(NativeDialog* dialog) {
  Slot().installed = dialog;
}

void HeadlessNativeDialog::Show(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2, Callback onClosed) {
  if (button2.empty()) {
    Log::Info("Dialog {}: {} [{}] -> {}", title, message, button1, button1);
  } else {
    Log::Info("Dialog {}: {} [{} | {}] -> {}", title, message, button1, button2, button1);
  }
  // Runs inside Show, so the caller's state must be ready beforehand; an empty std::function would
  // throw if called.
  if (onClosed) onClosed(0);
}

}  // namespace engine
