#include "ui/UnlockWarriorDialog.h"

#include "audio/AudioManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"

void UnlockWarriorDialog::Setup(const DialogParams* dialogParams) {
  const auto* params = dynamic_cast<const UnlockWarriorsParams*>(dialogParams);
  if (params == nullptr) {
    engine::Log::Error("[UnlockWarriorDialog] shown without UnlockWarriorsParams");
    return;
  }
  if (engine::Text* title = LBL_TITLE.Get()) title->text = params->title;
  if (engine::Text* price = LBL_PRICE.Get()) price->text = params->msg;
  warrior_id = params->id;
}

void UnlockWarriorDialog::OnYES() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DataManager* data = DataManager::I();
  const ConfigWarrior* table = ConfigDataManager::configWarrior;
  const ConfigWarriorRecord* record = table != nullptr ? table->GetRecord(warrior_id) : nullptr;
  if (record == nullptr || data->IsUnlockCharacter(warrior_id)) {
    DialogManager::HideAndRun(this, {});
    return;
  }
  if (data->power() < record->unlock_power) {
    DialogManager::HideAndRun(
        this, [] { DialogManager::Show(DialogIndex::MessageDialog, MessageDialogParams(kNotEnough)); });
    return;
  }
  data->UnlockNewCharacter(record->unlock_power, warrior_id);
  DialogManager::HideAndRun(this, [] { ViewManager::RefreshView(); });
}

void UnlockWarriorDialog::OnNO() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::HideAndRun(this, {});
}

void UnlockWarriorDialog::Start() {
  if (engine::Button* yes = BTN_YES.Get()) yes->AddListener([this] { OnYES(); }, this);
  if (engine::Button* no = BTN_NO.Get()) no->AddListener([this] { OnNO(); }, this);
}
