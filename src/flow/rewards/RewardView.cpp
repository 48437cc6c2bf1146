/*
 * Shows a fight's result, pays it once and leaves for the menus. ShowRewardScreen opens a result
 * and switches to this view, Setup works out the pay and the buttons, and a claim or NEXT settles
 * it through Settle before Leave changes the scene. The open_ flag guards the payment, while
 * counted_ keeps the play log and the rating count from running twice if Setup repeats for the
 * same fight.
 */
#include "flow/rewards/RewardView.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "data/ConfigChallenges.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/ui/NavigationKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "flow/rewards/RatingPrompt.h"
#include "flow/rewards/RewardRules.h"
#include "flow/rewards/RewardTournament.h"
#include "ui/DialogManager.h"
#include "ui/Shown.h"
#include "ui/ViewManager.h"

namespace {

// A missing table or an unknown challenge id pays 0 instead of failing.
std::int32_t ChallengeReward(std::int32_t challengeId) {
  const ConfigChallenges* table = ConfigDataManager::configChallenges;
  const ConfigChallengesRecord* record = table != nullptr ? table->GetRecord(challengeId) : nullptr;
  return record != nullptr ? record->reward : 0;
}

}  // namespace

void RewardView::Awake() {
  InGameGUI::SetRewardScreen(this);
  if (engine::Button* b = BTN_CLAIM.Get()) b->AddListener([this] { OnClaim(); }, this);
  if (engine::Button* b = BTN_CLAIM_X2.Get()) b->AddListener([this] { OnClaimX2(); }, this);
  if (engine::Button* b = BTN_NEXT.Get()) b->AddListener([this] { OnNext(); }, this);
}

void RewardView::OnDestroy() {
  // Clears the registration only while it still points here, so destroying an old screen cannot
  // remove a newer one's.
  if (InGameGUI::rewardScreen() == this) InGameGUI::SetRewardScreen(nullptr);
  View::OnDestroy();
}

// The argument is ignored: Setup takes the outcome from GameManager. Both flags must be set before
// the switch, because Setup reads them.
void RewardView::ShowRewardScreen(bool) {
  open_ = true;
  counted_ = false;
  ViewManager::SwitchView(ViewIndex::RewardView);
}

void RewardView::Setup(const ViewParams*) {
  // Update acts only on later frames, so a back press in the frame that opened the screen does not
  // settle the fight at once.
  shownFrame_ = engine::Time::frameCount();
  if (InGameGUI* gui = InGameGUI::Existing()) gui->HideAll();
  if (!open_) {
    // Shown again after its fight was settled: nothing is left to take.
    ShowButtons(false, false, false);
    return;
  }
  const GameManager* gm = GameManager::I();
  DataManager* data = DataManager::I();
  isWin_ = gm->isWin;
  if (!counted_ && gm->gameMode == GameMode::TOURNAMENT) data->UpdatePlayLog(isWin_);
  // Both reward arguments are looked up whatever the mode, and WinReward picks one. The value is
  // fixed here, before a claim moves the tournament or challenge on, so it belongs to the fight
  // just won.
  power = reward_rules::WinReward(gm->gameMode, reward_tournament::RoundReward(),
                                  ChallengeReward(data->saveData.challengesID()));
  if (engine::Text* title = LBL_TITLE.Get()) title->text = isWin_ ? "YOU WIN" : "YOU LOSE";
  if (!isWin_) {
    counted_ = true;
    if (engine::Text* label = LBL_REWARD.Get()) label->text = kLostReward;
    ShowButtons(true, false, false);
    return;
  }
  if (!counted_) {
    // The counter is changed in place inside the save through a reference, which is why SetDirty
    // follows.
    if (reward_rules::CountWinForRating(data->saveData.ratingCounter())) rating_prompt::ShowRateUsDialog();
    data->SetDirty();
  }
  counted_ = true;
  ShowReward(power);
  // Readiness is sampled once for both the buttons and the layout: with a video CLAIM sits at x
  // -150 beside CLAIM X2, without one at x 0.
  const bool video = engine::Ads::Current().IsRewardedVideoAvailable();
  ShowButtons(false, true, video);
  if (engine::Button* claim = BTN_CLAIM.Get()) {
    if (auto* rect = claim->gameObject()->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({video ? kClaimBesideX2 : 0.0f, kClaimY});
  }
}

bool RewardView::PreWalkIn() {
  AudioManager::I()->StopFadeMusic();
  return true;
}

void RewardView::WalkedIn() {
  // Focus goes to the button Setup left visible. A settled fight shows no buttons, so nothing is
  // focused.
  const engine::Ref<engine::Button>& first = isWin_ ? BTN_CLAIM : BTN_NEXT;
  if (engine::Button* button = first.Get(); button != nullptr && open_)
    engine::UISystem::I().SetFocus(button, false);
}

void RewardView::ShowButtons(bool next, bool claim, bool claimX2) {
  ui::SetShown(BTN_NEXT, next);
  ui::SetShown(BTN_CLAIM, claim);
  ui::SetShown(BTN_CLAIM_X2, claimX2);
}

void RewardView::ShowReward(std::int32_t amount) {
  if (engine::Text* label = LBL_REWARD.Get()) label->text = fmt::format("+{0}", amount);
}

// The single gate for settling: the first call closes the result and returns true, later ones
// return false. It closes before the caller pays, so a repeated press finds nothing open.
bool RewardView::Settle() {
  if (!open_) return false;
  open_ = false;
  ShowButtons(false, false, false);
  return true;
}

void RewardView::OnClaim() {
  // isWin_ is tested first, so a claim on a lost fight returns without using up the result.
  if (!isWin_ || !Settle()) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DataManager* data = DataManager::I();
  data->RaisePower(power);
  const GameMode mode = GameManager::I()->gameMode;
  switch (mode) {
    case GameMode::CHALLENGES:
      data->UpdateChallenges();
      break;
    case GameMode::TOURNAMENT:
      reward_tournament::Won();
      break;
    case GameMode::BOSS:
      data->LoadNewBoss();
      break;
    case GameMode::VERSUS:
    case GameMode::TRANING:
      break;
  }
  Leave(reward_rules::ReturnView(mode));
}

void RewardView::OnClaimX2() {
  // The result is not settled here: it stays open while the video runs, so an abandoned video
  // leaves the plain CLAIM available.
  if (!isWin_ || !open_) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  engine::Ref<RewardView> self(this);
  engine::Ads::Current().ShowRewardedVideo([self](bool completed) {
    RewardView* view = self.Get();
    // A plain CLAIM may have settled the fight before the video ended; then the viewing pays
    // nothing.
    if (!completed || view == nullptr || view->settled()) return;
    // Doubling must precede OnClaim, which pays whatever power holds: a versus win of 200 becomes
    // 400.
    view->power *= 2;
    view->ShowReward(view->power);
    view->OnClaim();
  });
}

void RewardView::OnNext() {
  if (isWin_ || !Settle()) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  const GameMode mode = GameManager::I()->gameMode;
  // A lost challenge stays the next one and the boss keeps the damage it took.
  if (mode == GameMode::TOURNAMENT) reward_tournament::Lost();
  Leave(reward_rules::ReturnView(mode));
}

void RewardView::Leave(ViewIndex view) {
  // The menu screen to return to is handed over before the scene change is started.
  GameManager::I()->ClearToMenu(view);
  if (InGameManager* manager = InGameManager::Existing()) manager->ChangeScene();
}

bool RewardView::IsCurrent() const {
  const ViewManager* views = ViewManager::Existing();
  return views != nullptr && views->currentView.Get() == this;
}

void RewardView::Update() {
  // The key is heard only while a result is open and this is the current view; the dialog check
  // below leaves it alone while a dialog is stacked on top.
  if (!open_ || !IsCurrent() || engine::Time::frameCount() <= shownFrame_) return;
  const DialogManager* dialogs = DialogManager::Existing();
  if (dialogs != nullptr && !dialogs->dialogStack.empty()) return;
  if (!engine::navigation_keys::BackDown(engine::Input::Current())) return;
  if (isWin_) {
    OnClaim();
  } else {
    OnNext();
  }
}
