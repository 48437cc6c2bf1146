/*
 * Asks for a yes or no and passes the answer to the callback taken from YesNoDialogParams. Both
 * buttons meet in Answer, which hides the dialog first.
 */
#include "ui/FreeMoneyDialog.h"

#include <fmt/format.h>

#include <utility>

#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "ui/DialogManager.h"

void FreeMoneyDialog::Start() {
  if (engine::Button* b = BTN_YES.Get()) b->AddListener([this] { OnYES(); }, this);
  if (engine::Button* b = BTN_NO.Get()) b->AddListener([this] { OnNO(); }, this);
}

void FreeMoneyDialog::Setup(const DialogParams* dialogParams) {
  const auto* params = dynamic_cast<const YesNoDialogParams*>(dialogParams);
  // The cast gives null for missing params and for another kind alike; clearing the callback keeps
  // an earlier showing's one from being answered.
  if (params == nullptr) {
    engine::Log::Error("[FreeMoneyDialog] shown without YesNoDialogParams");
    _callback = {};
  } else {
    _callback = params->_callback;
  }
  if (engine::Text* number = LBL_NUMBER.Get()) number->text = fmt::format("+{0}", kAmount);
}

void FreeMoneyDialog::Answer(bool yes) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // One answer per showing: the callback is taken before the dialog goes.
  std::function<void(bool)> callback = std::move(_callback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  _callback = {};
  DialogManager::HideAndRun(this, [callback, yes] {
    if (callback) callback(yes);
  });
}

void FreeMoneyDialog::OnYES() {
  Answer(true);
}

void FreeMoneyDialog::OnNO() {
  Answer(false);
}
