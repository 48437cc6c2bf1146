/*
 * Runs a choice in two steps, a warrior and then a stage, with currentStep deciding what DONE and
 * BACK do. Setup fills the lists and places the panels; WalkedIn then marks the current picks,
 * which Setup's refreshes have cleared, and freezes the layouts. In tournament mode the first DONE
 * starts the tournament and leaves; otherwise the second DONE hands the chosen ids to the game
 * manager and starts play.
 */
#include "flow/setup/ArcadeView.h"

#include "data/ConfigBattleMap.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "flow/TournamentManager.h"
#include "flow/setup/BalanceText.h"
#include "ui/UI2DManager.h"

namespace {

// Resting places for the warrior step. The stage step changes only the heights, the warriors going
// to 600 and the stages coming to -30, so each panel keeps its x.
constexpr engine::Vector2 kWarriorPanel = {52, -30};
constexpr engine::Vector2 kMapPanel = {0, 600};
constexpr float kWarriorPanelAway = 600;
constexpr float kMapPanelShown = -30;

}  // namespace

void ArcadeView::Start() {
  if (engine::Button* done = BTN_DONE.Get()) done->AddListener([this] { OnDone(); }, this);
  if (engine::Button* back = BTN_BACK.Get()) back->AddListener([this] { OnBack(); }, this);
}

void ArcadeView::Setup(const ViewParams*) {
  BuildLists();
  RefreshWarriorList(true, [](int index) { ShowUnlockDialog(index); });
  RefreshMapList();
  PlacePanels(kWarriorPanel, kMapPanel);
  if (engine::Text* power = LBL_POWER.Get()) power->text = BalanceText(DataManager::I()->power());
}

void ArcadeView::Refresh() {
  RefreshWarriorList(true, [](int index) { ShowUnlockDialog(index); });
  RefreshMapList();
  // The refreshes above cleared the pick marks and unfroze the layouts, so both picks are applied
  // again before the layouts are frozen.
  ApplyFighter(currentWarrior);
  ApplyStage(currentMap);
  FreezeLayouts();
  if (engine::Text* power = LBL_POWER.Get()) power->text = BalanceText(DataManager::I()->power());
}

bool ArcadeView::PreWalkIn() {
  if (UI2DManager* scenery = UI2DManager::Existing()) scenery->ShowUI(UI2D::ARCADE);
  return true;
}

void ArcadeView::WalkedIn() {
  ApplyFighter(currentWarrior);
  ApplyStage(currentMap);
  // Must be set before ShowStep, which chooses its texts from it.
  currentStep = ChooseStep::CHOOSE_WARRIOR;
  FreezeLayouts();
  ShowStep();
  FocusWarrior(currentWarrior);
  LowerCurtain();
}

void ArcadeView::ApplyFighter(int index) {
  if (const ConfigWarriorRecord* record = WarriorAt(index)) {
    if (UI2DManager* scenery = UI2DManager::Existing()) scenery->ShowArcadePlayerChoose(record->avatar);
  }
  // The old mark is cleared before the new one is set; the other way round, applying the current
  // index again would leave it unmarked.
  if (CharacterItem* old = FighterItem(currentWarrior)) old->SetChoosed(false, true);
  if (CharacterItem* item = FighterItem(index)) item->SetChoosed(true, true);
  currentWarrior = index;
}

void ArcadeView::OnChooseFighter(int index) {
  if (index == currentWarrior && index != 0) return;
  ApplyFighter(index);
}

void ArcadeView::OnDone() {
  GameManager* gm = GameManager::I();
  if (currentStep == ChooseStep::CHOOSE_WARRIOR) {
    Play(MenuSoundIndex::CLICK);
    if (gm->gameMode == GameMode::TOURNAMENT) {
      if (const ConfigWarriorRecord* record = WarriorAt(currentWarrior))
        TournamentManager::I()->StartNewTournament(record->id);
      Play(MenuSoundIndex::CLICK);
      SwitchBehindCurtain(ViewIndex::TournamentView);
      return;
    }
    currentStep = ChooseStep::CHOOSE_MAP;
    SlidePanels(kWarriorPanelAway, kMapPanelShown);
    ShowStep();
    return;
  }
  Play(MenuSoundIndex::FIGHT);
  // The picks are row positions while the game manager takes record ids. Both must be written
  // before OnPlay; a pick without a record leaves the earlier id in place.
  if (const ConfigBattleMapRecord* map = MapAt(currentMap)) gm->map_id = map->id;
  if (const ConfigWarriorRecord* record = WarriorAt(currentWarrior)) gm->player_id = record->id;
  gm->OnPlay();
}

void ArcadeView::OnResetChoose() {
  currentStep = ChooseStep::CHOOSE_WARRIOR;
  SlidePanels(kWarriorPanel.y, kMapPanel.y);
  FocusWarrior(currentWarrior);
  ShowStep();
}

void ArcadeView::OnBack() {
  Play(MenuSoundIndex::BACK);
  // From the stage step BACK only returns to the warriors; the view is left from the warrior step.
  if (currentStep == ChooseStep::CHOOSE_MAP) {
    OnResetChoose();
    return;
  }
  SwitchBehindCurtain(GameManager::I()->gameMode == GameMode::TOURNAMENT ? ViewIndex::TournamentView
                                                                         : ViewIndex::SelectModeView);
}

void ArcadeView::ShowStep() {
  const bool warriors = currentStep == ChooseStep::CHOOSE_WARRIOR;
  if (engine::Text* label = LBL_STEP.Get())
    label->text = warriors ? "Choose your fighter" : "Choose your map";
  if (engine::Text* label = LBL_DONE.Get()) label->text = warriors ? "NEXT" : "FIGHT!";
}
