/*
 * Sets up a fight against the boss at the saved bossID, in two steps like the arcade screen.
 * ShowBoss reads the progress and the boss table and sets haveNextBoss, which OnDone tests before
 * anything else. Setup clears the marks and places the panels, and WalkedIn puts the picks back
 * and returns to the warrior step. The picks are row positions and become record ids just before
 * OnPlay.
 */
#include "flow/setup/BossView.h"

#include <fmt/format.h>

#include "data/ConfigBattleMap.h"
#include "data/ConfigBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "ui/DialogManager.h"
#include "ui/UI2DManager.h"

namespace {

// Resting places for the warrior step; the stage step swaps the two heights, 335 for the panel on
// show and 800 for the one away.
constexpr engine::Vector2 kWarriorPanel = {0, 335};
constexpr engine::Vector2 kMapPanel = {0, 800};
constexpr float kWarriorPanelAway = 800;
constexpr float kMapPanelShown = 335;
constexpr const char* kUnknownAvatar = "000000";

}  // namespace

void BossView::Start() {
  if (engine::Button* done = BTN_DONE.Get()) done->AddListener([this] { OnDone(); }, this);
  if (engine::Button* back = BTN_BACK.Get()) back->AddListener([this] { OnBack(); }, this);
}

void BossView::Setup(const ViewParams*) {
  ShowBoss();
  BuildLists();
  RefreshWarriorList(
      false, [](int) { DialogManager::Show(DialogIndex::MessageDialog, MessageDialogParams(kLocked)); });
  RefreshMapList();
  PlacePanels(kWarriorPanel, kMapPanel);
  if (engine::Text* label = LBL_DESCRIPTION.Get()) label->text = "Choose your fighter";
}

void BossView::ShowBoss() {
  const BossData& progress = DataManager::I()->saveData.bossData();
  const ConfigBoss* bosses = ConfigDataManager::configBoss;
  const int bossCount = bosses != nullptr ? static_cast<int>(bosses->records.size()) : 0;
  // bossID is checked against the number of records: with 10 bosses, 9 is the last that can be
  // fought and 10 means the ladder is done. A missing table counts as no bosses.
  haveNextBoss = progress.bossID < bossCount;
  const ConfigBossRecord* boss = haveNextBoss ? bosses->GetRecord(progress.bossID) : nullptr;
  // These values stay when no boss is left or its record is not found: question marks, a full bar
  // and the unknown portrait.
  std::string hpText = "????";
  std::string rewardText = "???";
  float fill = 1;
  std::string avatar = kUnknownAvatar;
  if (boss != nullptr) {
    const std::int32_t remaining = boss->hp - progress.bossDamaged;
    hpText = fmt::format("{0}/{1}", remaining, boss->hp);
    rewardText = fmt::format("x{0}", boss->reward);
    // A boss of 500 HP with 200 damage shows "300/500" and fills 0.6 of the bar. The casts keep
    // the fraction that integer division would drop, and the test avoids dividing by zero.
    fill = boss->hp > 0 ? static_cast<float>(remaining) / static_cast<float>(boss->hp) : 0.0f;
    const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
    // boss_id is looked up in the warrior table, so a boss borrows the portrait of the warrior
    // with that id.
    if (const ConfigWarriorRecord* warrior =
            warriors != nullptr ? warriors->GetRecord(boss->boss_id) : nullptr)
      avatar = warrior->avatar;
  }
  if (engine::Text* label = LBL_BOSS_HP.Get()) label->text = hpText;
  if (engine::Text* label = LBL_REWARD.Get()) label->text = rewardText;
  if (engine::Image* bar = BOSS_HP.Get()) bar->fillAmount = fill;
  if (engine::Image* picture = BOSS_AVATAR.Get())
    picture->SetSpriteByName(fmt::format("{}/{}", warriorAvatarPack, avatar));
}

bool BossView::PreWalkIn() {
  if (UI2DManager* scenery = UI2DManager::Existing()) scenery->ShowUI(UI2D::ARCADE);
  return true;
}

void BossView::WalkedIn() {
  // Setup's refreshes left every item unmarked, so the current picks are marked again here, before
  // the layouts freeze.
  ApplyFighter(currentWarrior);
  ApplyStage(currentMap);
  currentStep = ChooseStep::CHOOSE_WARRIOR;
  if (engine::Text* label = LBL_DONE.Get()) label->text = "NEXT";
  FreezeLayouts();
  FocusWarrior(currentWarrior);
  LowerCurtain();
}

void BossView::ApplyFighter(int index) {
  if (const ConfigWarriorRecord* record = WarriorAt(index)) {
    if (UI2DManager* scenery = UI2DManager::Existing()) scenery->ShowArcadePlayerChoose(record->avatar);
  }
  // Clearing comes first so that an index equal to currentWarrior still ends up marked.
  if (CharacterItem* old = FighterItem(currentWarrior)) old->SetChoosed(false, true);
  if (CharacterItem* item = FighterItem(index)) item->SetChoosed(true, true);
  currentWarrior = index;
}

void BossView::OnChooseFighter(int index) {
  if (index == currentWarrior && index != 0) return;
  ApplyFighter(index);
}

void BossView::OnDone() {
  // Tested before the step, so without a boss the panels do not move and no fight starts.
  if (!haveNextBoss) {
    Play(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::MessageDialog, MessageDialogParams(kNoBoss));
    return;
  }
  if (currentStep == ChooseStep::CHOOSE_WARRIOR) {
    Play(MenuSoundIndex::CLICK);
    // The stages end up lower than the warriors (335 against 800), which makes SlidePanels give
    // the focus to the current stage.
    SlidePanels(kWarriorPanelAway, kMapPanelShown);
    if (engine::Text* label = LBL_DESCRIPTION.Get()) label->text = "Choose your map";
    if (engine::Text* label = LBL_DONE.Get()) label->text = "FIGHT!";
    currentStep = ChooseStep::CHOOSE_MAP;
    return;
  }
  Play(MenuSoundIndex::FIGHT);
  GameManager* gm = GameManager::I();
  if (const ConfigBattleMapRecord* map = MapAt(currentMap)) gm->map_id = map->id;
  if (const ConfigWarriorRecord* record = WarriorAt(currentWarrior)) gm->player_id = record->id;
  gm->OnPlay();
}

void BossView::OnResetChoose() {
  currentStep = ChooseStep::CHOOSE_WARRIOR;
  if (engine::Text* label = LBL_DESCRIPTION.Get()) label->text = "Choose your fighter";
  if (engine::Text* label = LBL_DONE.Get()) label->text = "NEXT";
  SlidePanels(kWarriorPanel.y, kMapPanel.y);
  // On the way back SlidePanels sets no focus, so it is given to the warrior here.
  FocusWarrior(currentWarrior);
}

void BossView::OnBack() {
  Play(MenuSoundIndex::BACK);
  SwitchBehindCurtain(ViewIndex::SelectModeView);
}
