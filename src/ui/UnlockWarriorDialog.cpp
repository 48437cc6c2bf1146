/*
 * Setup copies the texts and the warrior's id out of the params, and the button handlers act on
 * that copy later. Both answers click and close through the dialog manager; YES also stores the id
 * in GlobalData and asks for the shop view.
 */
#include "ui/UnlockWarriorDialog.h"

#include "audio/AudioManager.h"
#include "data/GlobalData.h"
#include "engine/core/Log.h"
#include "ui/DialogManager.h"
#include "ui/ViewCurtain.h"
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
  // Written before the dialog is told to hide, so the choice is in place before the switch to the
  // shop is requested.
  GlobalData::I()->char_id = warrior_id;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // The shop opens with this warrior chosen; the unlock itself happens there.
  DialogManager::HideAndRun(
      this, [] { view_curtain::Behind([] { ViewManager::SwitchView(ViewIndex::ShopView); }); });
}

void UnlockWarriorDialog::OnNO() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::HideAndRun(this, {});
}

void UnlockWarriorDialog::Start() {
  if (engine::Button* yes = BTN_YES.Get()) yes->AddListener([this] { OnYES(); }, this);
  if (engine::Button* no = BTN_NO.Get()) no->AddListener([this] { OnNO(); }, this);
}
