/*
 * Shows the text from MessageDialogParams and hides itself on OK.
 */
#include "ui/MessageDialog.h"

#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/DialogManager.h"

void MessageDialog::Setup(const DialogParams* dialogParams) {
  const auto* params = dynamic_cast<const MessageDialogParams*>(dialogParams);
  if (params == nullptr) {
    engine::Log::Error("[MessageDialog] shown without MessageDialogParams");
    // The label keeps whatever text it had before.
    return;
  }
  if (engine::Text* label = msg.Get()) label->text = params->msg;
}

void MessageDialog::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // Hide without an argument acts on the top of the stack, so this relies on the message dialog
  // being the top one.
  DialogManager::Hide();
}

void MessageDialog::Start() {
  if (engine::Button* ok = BTN_OK.Get()) ok->AddListener([this] { OnBack(); }, this);
}
