/*
 * Offers a rewarded video for currency and shows the balance. A press travels from OnWatchVideo
 * through the question dialog to WatchVideo and, after a completed viewing, to Paid, which changes
 * the save and then refreshes the screen. The dialog and the video answer through callbacks, so
 * availability is tested at the press and the day's cap again at the payment.
 */
#include "flow/rewards/CurrencyOfferView.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Ads.h"
#include "flow/GlobalGUI.h"
#include "flow/menus/MenuSwitch.h"
#include "flow/setup/BalanceText.h"
#include "ui/DialogManager.h"
#include "ui/DialogParams.h"
#include "ui/ViewManager.h"

void CurrencyOfferView::Awake() {
  if (engine::Button* b = BTN_WATCH_VIDEO.Get()) b->AddListener([this] { OnWatchVideo(); }, this);
  if (engine::Button* b = BTN_BACK.Get()) b->AddListener([this] { OnBack(); }, this);
}

void CurrencyOfferView::Setup(const ViewParams*) {
  leaving_ = false;
  ShowPower();
}

bool CurrencyOfferView::PreWalkIn() {
  ShowWatchButton();
  return true;
}

void CurrencyOfferView::WalkedIn() {
  if (VX_CountDown* wait = countDown.Get()) {
    // The countdown is enabled before Init and stays so until PreWalkOut turns it off.
    wait->enable = true;
    wait->Init();
  }
  menu_switch::Arrived();
}

bool CurrencyOfferView::PreWalkOut() {
  if (VX_CountDown* wait = countDown.Get()) wait->enable = false;
  return true;
}

void CurrencyOfferView::ShowPower() {
  if (engine::Text* power = LBL_POWER.Get()) power->text = BalanceText(DataManager::I()->power());
}

void CurrencyOfferView::ShowWatchButton() {
  if (engine::Button* b = BTN_WATCH_VIDEO.Get()) b->gameObject()->SetActive(DataManager::I()->CanViewVideo());
}

void CurrencyOfferView::OnWatchVideo() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // The button's visibility follows the day's cap alone, so it can be showing while no video is
  // ready.
  if (!engine::Ads::Current().IsRewardedVideoAvailable() || !DataManager::I()->CanViewVideo()) return;
  // The answer comes through a callback, which holds a Ref and checks it for null rather than
  // relying on a bare `this`.
  engine::Ref<CurrencyOfferView> self(this);
  DialogManager::Show(DialogIndex::FreeMoneyDialog, YesNoDialogParams("", "", [self](bool yes) {
                        if (CurrencyOfferView* view = self.Get(); view != nullptr && yes) view->WatchVideo();
                      }));
}

void CurrencyOfferView::WatchVideo() {
  engine::Ref<CurrencyOfferView> self(this);
  engine::Ads::Current().ShowRewardedVideo([self](bool completed) {
    CurrencyOfferView* view = self.Get();
    if (completed && view != nullptr) view->Paid();
  });
}

void CurrencyOfferView::Paid() {
  // The day's cap holds for an answer that arrives after the last allowed video too.
  DataManager* data = DataManager::I();
  if (!data->CanViewVideo()) return;
  data->RaisePower(WATCH_VIDEO_MONEY);
  // Counting comes after the cap check above; the other way round, the last allowed video would
  // use up its own place and pay nothing.
  data->UpdateViewVideoCount();
  if (VX_CountDown* wait = countDown.Get()) wait->reward_callback();
  ShowPower();
  // Runs after the count, so the button goes away with the day's last video.
  ShowWatchButton();
  DialogManager::Show(DialogIndex::MessageDialog,
                      MessageDialogParams(fmt::format("You got {0}$.", WATCH_VIDEO_MONEY)));
}

void CurrencyOfferView::OnBack() {
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  auto back = [] { ViewManager::SwitchPrevious(nullptr, nullptr); };
  if (LoadUIView* curtain = GlobalGUI::UIView()) {
    curtain->StartoadView(back);
  } else {
    back();
  }
}
