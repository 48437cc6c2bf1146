/*
 * Runs the daily reward. Setup compares the clock's day with the saved one to decide whether a
 * ball is due, and OnCollectBall starts a rewarded video whose completion leads to Collected. Both
 * Setup and Collected end in ShowInfo, which shows the progress and unlocks a warrior when the
 * login total stands at one or two full weeks. canCollectToday guards the way from click to
 * reward, and goToUnlock carries a new unlock from Win to OnClose.
 */
#include "ui/DailyLoginDialog.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Clock.h"
#include "ui/DialogManager.h"
#include "ui/ViewCurtain.h"
#include "ui/ViewManager.h"

namespace {
constexpr const char* kUnknownAvatar = "000000";

std::int32_t Today() {
  return engine::Clock::LocalNow().day;
}
}  // namespace

void DailyLoginDialog::Start() {
  if (engine::Button* b = BTN_COLLECT_BALL.Get()) b->AddListener([this] { OnCollectBall(); }, this);
  if (engine::Button* b = BTN_CLOSE.Get()) b->AddListener([this] { OnClose(); }, this);
}

std::int32_t DailyLoginDialog::PictureWarrior(std::int32_t totalLoginDay) {
  // Both bounds are inclusive, so the day that completes a week still shows that week's warrior.
  if (totalLoginDay <= kWeek) return kFirstWarrior;
  if (totalLoginDay <= 2 * kWeek) return kSecondWarrior;
  return 0;
}

std::string DailyLoginDialog::DayLeftText(std::int32_t totalLoginDay) {
  const std::int32_t n = totalLoginDay % kWeek;
  // A finished week leaves remainder 0 but must read as full, while a total of 0 reads as empty:
  // with a kWeek of 7, totals of 0, 7 and 9 give 0/7, 7/7 and 2/7.
  if (n == 0 && totalLoginDay != 0) return "7/7";
  return fmt::format("{0}/7", n);
}

void DailyLoginDialog::SetButton(bool enabled, const char* text) {
  if (engine::Button* b = BTN_COLLECT_BALL.Get()) b->SetInteractable(enabled);
  if (engine::Text* label = LBL_COLLECT_BALL.Get()) label->text = text;
}

void DailyLoginDialog::Setup(const DialogParams*) {
  goToUnlock = false;
  canCollectToday = false;
  if (Today() == DataManager::I()->saveData.lastLoginDate()) {
    SetButton(false, kCollected);
  } else {
    canCollectToday = true;
    // Without a ready video the button is disabled, yet canCollectToday stays true because the
    // ball itself is still due.
    const bool video = engine::Ads::Current().IsRewardedVideoAvailable();
    SetButton(video, video ? kCollect : kCannotCollect);
  }
  ShowInfo();
}

void DailyLoginDialog::ShowPicture(std::int32_t warriorId) {
  const ConfigWarrior* table = ConfigDataManager::configWarrior;
  // A missing table or an id without a record falls back to kUnknownAvatar.
  const ConfigWarriorRecord* warrior = table != nullptr ? table->GetRecord(warriorId) : nullptr;
  const std::string avatar = warrior != nullptr ? warrior->GetAvatar() : kUnknownAvatar;
  if (engine::Image* image = IMG_AVATAR.Get())
    image->SetSpriteByName(fmt::format("{}/{}", AVATAR_PACK, avatar));
}

bool DailyLoginDialog::Win(std::int32_t warriorId) {
  DataManager* data = DataManager::I();
  // ShowInfo calls Win each time it finds the total at a full week; a warrior already unlocked is
  // not unlocked or announced again.
  if (data->IsUnlockCharacter(warriorId)) return false;
  goToUnlock = true;
  data->UnlockNewCharacter(0, warriorId);
  GameManager::I()->showUnlockWarrior = warriorId;
  return true;
}

void DailyLoginDialog::ShowInfo() {
  const std::int32_t total = DataManager::I()->saveData.totalLoginDay();
  if (engine::Text* days = LBL_DAYLEFT.Get()) days->text = DayLeftText(total);
  ShowPicture(PictureWarrior(total));
  if (total == kWeek) {
    Win(kFirstWarrior);
    // Right after a collection canCollectToday is false, so the full week stays on show; when the
    // dialog opens with a new ball due, the display moves on to the second week.
    if (canCollectToday) {
      // The first week is done: the next ball starts the second.
      ShowPicture(kSecondWarrior);
      if (engine::Text* days = LBL_DAYLEFT.Get()) days->text = "0/7";
    }
  } else if (total == 2 * kWeek) {
    Win(kSecondWarrior);
  }
}

void DailyLoginDialog::OnCollectBall() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  if (!canCollectToday) return;
  // The video may end after the dialog is gone, so the callback holds a Ref and checks it instead
  // of capturing this.
  engine::Ref<DailyLoginDialog> self(this);
  engine::Ads::Current().ShowRewardedVideo([self](bool completed) {
    DailyLoginDialog* dialog = self.Get();
    // canCollectToday is tested again because a second click before the first video ends would
    // otherwise be able to pay out twice.
    if (completed && dialog != nullptr && dialog->canCollectToday) dialog->Collected();
  });
}

void DailyLoginDialog::Collected() {
  canCollectToday = false;
  DataManager::I()->UpdateDailyLogin(Today());
  SetButton(false, kCollected);
  // Reads the saved login total anew, so it has to come after UpdateDailyLogin.
  ShowInfo();
}

void DailyLoginDialog::OnClose() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  // Copied by value, so the code run after hiding does not depend on the dialog's own state.
  const bool announce = goToUnlock;
  DialogManager::HideAndRun(this, [announce] {
    if (!announce) return;
    // The announcement returns to the screen the dialog was opened over.
    if (const ViewManager* views = ViewManager::Existing();
        views != nullptr && views->currentView.Get() != nullptr)
      GameManager::I()->queuViewIndex = views->currentViewIndex;
    // The switch comes after queuViewIndex is written, while currentViewIndex still names the
    // screen under the dialog.
    view_curtain::Behind([] { ViewManager::SwitchView(ViewIndex::UnlockFighterView); });
  });
}
