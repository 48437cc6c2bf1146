/*
 * Setup stores the caller's callback, and either button goes through Answer, which clicks, hides
 * the dialog and then reports the choice.
 */
#include "ui/YesNoDialog.h"

#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/DialogManager.h"

void YesNoDialog::Setup(const DialogParams* dialogParams) {
  const auto* params = dynamic_cast<const YesNoDialogParams*>(dialogParams);
  if (params == nullptr) {
    engine::Log::Error("[YesNoDialog] shown without YesNoDialogParams");
    // Drops the callback of an earlier question, which a button press would otherwise answer.
    _callback = nullptr;
    return;
  }
  if (engine::Text* label = LBL_CONTENT.Get()) label->text = params->msg;
  _callback = params->_callback;
}

void YesNoDialog::OnYES() {
  Answer(true);
}

void YesNoDialog::OnNO() {
  Answer(false);
}

void YesNoDialog::Answer(bool yes) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // A copy: the callback may ask this dialog another question, which replaces _callback.
  DialogManager::HideAndRun(this, [callback = _callback, yes] {
    // An empty callback is allowed: the dialog then just closes.
    if (callback) callback(yes);
  });
}

void YesNoDialog::Start() {
  if (engine::Button* yes = BTN_YES.Get()) yes->AddListener([this] { OnYES(); }, this);
  if (engine::Button* no = BTN_NO.Get()) no->AddListener([this] { OnNO(); }, this);
}
