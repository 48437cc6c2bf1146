/*
 * Offers a one-fight boost for a watched video, then starts the fight or returns to the
 * challenges. Start wires the buttons, Setup chooses what the boost button says, and WalkedIn
 * lifts the curtain and gives FIGHT the focus. The grant is kept in GameManager's isUsedBoostItem,
 * so both Setup and the video callback show the powered-up state through ShowPoweredUp.
 */
#include "flow/setup/PrepareFightView.h"

#include "audio/AudioManager.h"
#include "data/GameManager.h"
#include "engine/platform/Ads.h"
#include "engine/ui/UISystem.h"
#include "flow/GlobalGUI.h"
#include "ui/ViewManager.h"

void PrepareFightView::Start() {
  if (engine::Button* boost = BOOST_BTN.Get()) boost->AddListener([this] { OnUseBoostItem(); }, this);
  if (engine::Button* fight = BTN_FIGHT.Get()) fight->AddListener([this] { EnterBattle(); }, this);
  if (engine::Button* back = BTN_BACK.Get()) back->AddListener([this] { OnBack(); }, this);
}

void PrepareFightView::Setup(const ViewParams*) {
  // Checked before video availability, so a boost already granted is not offered again on coming
  // back here.
  if (GameManager::I()->isUsedBoostItem) {
    ShowPoweredUp();
    return;
  }
  const bool video = engine::Ads::Current().IsRewardedVideoAvailable();
  if (engine::Button* boost = BOOST_BTN.Get()) boost->SetInteractable(video);
  if (engine::Text* label = BOOST_LBL.Get()) label->text = video ? kOffer : kNoVideo;
}

void PrepareFightView::WalkedIn() {
  if (LoadUIView* curtain = GlobalGUI::UIView()) curtain->EndLoadView(nullptr);
  if (engine::Button* button = BTN_FIGHT.Get()) engine::UISystem::I().SetFocus(button, false);
}

void PrepareFightView::ShowPoweredUp() {
  if (engine::Text* label = BOOST_LBL.Get()) label->text = kPoweredUp;
  if (engine::Button* boost = BOOST_BTN.Get()) boost->SetInteractable(false);
}

void PrepareFightView::OnUseBoostItem() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  // The callback tests this reference before touching the screen, while the grant goes to
  // GameManager and is kept even when the view no longer resolves.
  engine::Ref<PrepareFightView> self(this);
  engine::Ads::Current().ShowRewardedVideo([self](bool completed) {
    if (!completed) return;
    GameManager::I()->isUsedBoostItem = true;
    if (PrepareFightView* view = self.Get()) view->ShowPoweredUp();
  });
}

void PrepareFightView::EnterBattle() {
  AudioManager::I()->PlaySound(MenuSoundIndex::FIGHT);
  GameManager::I()->OnPlay();
}

void PrepareFightView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  ViewManager::SwitchView(ViewIndex::ChallengesView);
}
