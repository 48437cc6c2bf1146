/*
 * Shows the player's next challenge stage and leads on to the fight preparation or back to the
 * menu. Setup looks up the saved stage in the challenge table and fills in the number, reward,
 * portraits and map, or question marks when there is no record. It also sets canPlayChallenges,
 * which OnFight relies on later. The leaving_ flag links OnBack with WalkedIn, so a departure
 * already under way is not undone.
 */
#include "flow/challenges/ChallengesView.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/ConfigBattleMap.h"
#include "data/ConfigChallenges.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "flow/menus/MenuSwitch.h"
#include "flow/setup/BalanceText.h"
#include "ui/DialogManager.h"
#include "ui/MessageDialog.h"
#include "ui/UI2DManager.h"
#include "ui/ViewManager.h"

namespace {

std::string AvatarOf(std::int32_t warriorID) {
  const ConfigWarrior* table = ConfigDataManager::configWarrior;
  const ConfigWarriorRecord* record = table != nullptr ? table->GetRecord(warriorID) : nullptr;
  // A missing table or an unknown id gives the placeholder name, which ShowPortrait tests for.
  return record != nullptr ? record->avatar : ChallengesView::kUnknownAvatar;
}

void ShowPortrait(const engine::Ref<engine::Image>& image, const engine::Ref<engine::GameObject>& unknown,
                  const std::string& avatar, const std::string& pack) {
  // Picture and question mark are opposites: exactly one is meant to be active, decided by the
  // avatar name alone.
  const bool known = avatar != ChallengesView::kUnknownAvatar;
  if (engine::Image* picture = image.Get()) {
    picture->SetSpriteByName(fmt::format("{}/{}", pack, avatar));
    picture->gameObject()->SetActive(known);
  }
  if (engine::GameObject* mark = unknown.Get()) mark->SetActive(!known);
}

}  // namespace

void ChallengesView::ShowWarriors(const std::string& player, const std::string& enemy) {
  // The scenery behind the view gets the same avatar names, so both show the same pair; without a
  // scenery manager only the portraits change.
  if (UI2DManager* scenery = UI2DManager::Existing()) {
    scenery->ShowVersusPlayer1Choose(player);
    scenery->ShowVersusPlayer2Choose(enemy);
  }
  ShowPortrait(IMG_PLAYER, OBJ_PLAYER_UNKNOWN, player, warriorAvatarPack);
  ShowPortrait(IMG_ENEMY, OBJ_ENEMY_UNKNOWN, enemy, warriorAvatarPack);
}

void ChallengesView::Start() {
  if (engine::Button* fight = BTN_FIGHT.Get()) fight->AddListener([this] { OnFight(); }, this);
  if (engine::Button* back = BTN_BACK.Get()) back->AddListener([this] { OnBack(); }, this);
}

void ChallengesView::Setup(const ViewParams*) {
  // Cleared on each setup, or a view opened again after going back would ignore BTN_BACK and never
  // lower the curtain.
  leaving_ = false;
  const std::int32_t stage = DataManager::I()->saveData.challengesID();
  const ConfigChallenges* table = ConfigDataManager::configChallenges;
  const std::int32_t count = table != nullptr ? static_cast<std::int32_t>(table->records.size()) : 0;
  // Stages count from 0 while the label counts from 1. With 10 records, stage 9 is the last
  // playable one and reads "STAGE: 10"; stage 10 has no fight. A missing table counts as 0
  // records, which rules out every stage from 0 up.
  canPlayChallenges = stage < count;
  if (engine::Text* power = LBL_POWER.Get()) power->text = BalanceText(DataManager::I()->power());
  if (engine::Text* number = LBL_STAGE_NUMBER.Get()) number->text = fmt::format("STAGE: {0}", stage + 1);
  const ConfigChallengesRecord* record = canPlayChallenges ? table->GetRecord(stage) : nullptr;
  if (record == nullptr) {
    if (engine::Text* reward = LBL_STAGE_REWARD.Get()) reward->text = "????";
    ShowWarriors(kUnknownAvatar, kUnknownAvatar);
    // The stage picture stays as it was; one never set would draw as a plain white panel.
    if (engine::Image* picture = SPR_MAP.Get())
      picture->gameObject()->SetActive(!picture->spriteName().empty());
    return;
  }
  if (engine::Text* reward = LBL_STAGE_REWARD.Get()) reward->text = fmt::format("+{0}", record->reward);
  ShowWarriors(AvatarOf(record->player_id), AvatarOf(record->enemy_id));
  const ConfigBattleMap* maps = ConfigDataManager::configBattleMap;
  // If the map is not in the table, the stage picture keeps its present state.
  if (const ConfigBattleMapRecord* map = maps != nullptr ? maps->GetRecord(record->map_id) : nullptr) {
    if (engine::Image* picture = SPR_MAP.Get()) {
      picture->SetSpriteByName(fmt::format("{}/{}", mapImagePack, map->image));
      // Needed because an earlier setup without a record may have hidden the picture.
      picture->gameObject()->SetActive(true);
    }
  }
}

bool ChallengesView::PreWalkIn() {
  menu_switch::Scenery(UI2D::VERSUS);
  return true;
}

void ChallengesView::WalkedIn() {
  // A back pressed while walking in has raised the curtain to leave: it stays up.
  if (!leaving_) menu_switch::Arrived();
}

void ChallengesView::OnFight() {
  AudioManager::I()->PlaySound(MenuSoundIndex::FIGHT);
  // Decided in Setup, so a change to the saved stage shows here only after the next Setup.
  if (canPlayChallenges) {
    ViewManager::SwitchView(ViewIndex::PrepareFightView);
    return;
  }
  DialogManager::Show(DialogIndex::MessageDialog, MessageDialogParams(kNotOpen));
}

void ChallengesView::OnBack() {
  if (leaving_) return;
  // Set before the switch begins, so repeated presses do nothing and WalkedIn leaves the curtain
  // up.
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  // Backing out drops the boost flag, so it does not carry over into a fight started from
  // elsewhere.
  GameManager::I()->isUsedBoostItem = false;
  menu_switch::To(ViewIndex::MenuView);
}
