/*
 * Runs a three-step pick: first warrior, second warrior, stage. Setup builds the lists and places
 * the panels, and WalkedIn then starts at the first step and marks the picks kept from before.
 * OnDone moves currentStep forward and OnResetChoose moves it back, each ending in ShowStep so the
 * captions match. Picks are held as table positions and become record ids only when the last step
 * writes them to GameManager.
 */
#include "flow/setup/VersusView.h"

#include "data/ConfigBattleMap.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "flow/setup/BalanceText.h"
#include "ui/UI2DManager.h"

namespace {

// A panel is on screen at y -30 and out of view at y 600. Going to the stage step swaps them:
// warriors slide from -30 to 600 while maps slide from 600 to -30.
constexpr engine::Vector2 kWarriorPanel = {0, -30};
constexpr engine::Vector2 kMapPanel = {0, 600};
constexpr float kWarriorPanelAway = 600;
constexpr float kMapPanelShown = -30;

}  // namespace

void VersusView::Start() {
  if (engine::Button* done = BTN_DONE.Get()) done->AddListener([this] { OnDone(); }, this);
  if (engine::Button* back = BTN_BACK.Get()) back->AddListener([this] { OnBack(); }, this);
}

void VersusView::Setup(const ViewParams*) {
  if (UI2DManager* scenery = UI2DManager::Existing()) scenery->ShowUI(UI2D::VERSUS);
  BuildLists();
  RefreshLists();
  // Sets the panels without a slide, so a visit that ended on the stage step still opens with the
  // warriors in view.
  PlacePanels(kWarriorPanel, kMapPanel);
  if (engine::Text* power = LBL_POWER.Get()) power->text = BalanceText(DataManager::I()->power());
}

// Unlike WalkedIn, this keeps currentStep. RefreshLists sets the marks afresh, so the picks have
// to be applied again after it.
void VersusView::Refresh() {
  RefreshLists();
  ApplyFighter(currentStep == ChooseStep::CHOOSE_P2_WARRIOR ? currentP2Warrior : currentP1Warrior,
               currentStep != ChooseStep::CHOOSE_P2_WARRIOR);
  ApplyStage(currentMap);
  FreezeLayouts();
  if (engine::Text* power = LBL_POWER.Get()) power->text = BalanceText(DataManager::I()->power());
}

void VersusView::RefreshLists() {
  RefreshWarriorList(true, [](int index) { ShowUnlockDialog(index); });
  RefreshMapList();
}

void VersusView::WalkedIn() {
  currentStep = ChooseStep::CHOOSE_P1_WARRIOR;
  ApplyFighter(currentP1Warrior, true);
  ApplyStage(currentMap);
  FreezeLayouts();
  ShowStep();
  FocusWarrior(currentP1Warrior);
  LowerCurtain();
}

void VersusView::ApplyFighter(int index, bool isP1) {
  // A reference to the chosen side's position, so the assignment at the end updates that side
  // only.
  std::int32_t& current = isP1 ? currentP1Warrior : currentP2Warrior;
  if (const ConfigWarriorRecord* record = WarriorAt(index)) {
    if (UI2DManager* scenery = UI2DManager::Existing()) {
      if (isP1) {
        scenery->ShowVersusPlayer1Choose(record->avatar);
      } else {
        scenery->ShowVersusPlayer2Choose(record->avatar);
      }
    }
  }
  // The old mark goes off before the new one comes on. When index equals current, as on the
  // re-apply in WalkedIn, the reverse order would leave the pick unmarked.
  if (CharacterItem* old = FighterItem(current)) old->SetChoosed(false, isP1);
  if (CharacterItem* item = FighterItem(index)) item->SetChoosed(true, isP1);
  current = index;
}

void VersusView::OnChooseFighter(int index) {
  switch (currentStep) {
    case ChooseStep::CHOOSE_P1_WARRIOR:
      ApplyFighter(index, true);
      break;
    case ChooseStep::CHOOSE_P2_WARRIOR:
      ApplyFighter(index, false);
      break;
    // The warrior panel is away in this step, so a click that still arrives changes neither side.
    case ChooseStep::CHOOSE_MAP:
      break;
  }
}

void VersusView::OnDone() {
  switch (currentStep) {
    case ChooseStep::CHOOSE_P1_WARRIOR:
      Play(MenuSoundIndex::CLICK);
      currentStep = ChooseStep::CHOOSE_P2_WARRIOR;
      // Resets the first side's item before the second side is applied. Both sides may hold the
      // same position, and a later reset would then hit the item just marked. currentP1Warrior
      // itself is kept for stepping back.
      if (CharacterItem* item = FighterItem(currentP1Warrior)) item->ResetChoosed();
      ApplyFighter(currentP2Warrior, false);
      FocusWarrior(currentP2Warrior);
      break;
    case ChooseStep::CHOOSE_P2_WARRIOR:
      Play(MenuSoundIndex::CLICK);
      currentStep = ChooseStep::CHOOSE_MAP;
      SlidePanels(kWarriorPanelAway, kMapPanelShown);
      break;
    case ChooseStep::CHOOSE_MAP: {
      Play(MenuSoundIndex::FIGHT);
      GameManager* gm = GameManager::I();
      // Turns table positions into record ids, which is what the match record holds. All three are
      // written before OnPlay. The game mode is not set here, so it stays as it was on entry.
      if (const ConfigBattleMapRecord* map = MapAt(currentMap)) gm->map_id = map->id;
      if (const ConfigWarriorRecord* p1 = WarriorAt(currentP1Warrior)) gm->player_id = p1->id;
      if (const ConfigWarriorRecord* p2 = WarriorAt(currentP2Warrior)) gm->npc_id = p2->id;
      gm->OnPlay();
      break;
    }
  }
  ShowStep();
}

void VersusView::OnResetChoose() {
  if (currentStep == ChooseStep::CHOOSE_MAP) {
    // The second side's mark was left on when moving to the stage step, so only the panels and the
    // focus need to go back.
    currentStep = ChooseStep::CHOOSE_P2_WARRIOR;
    SlidePanels(kWarriorPanel.y, kMapPanel.y);
    FocusWarrior(currentP2Warrior);
  } else if (currentStep == ChooseStep::CHOOSE_P2_WARRIOR) {
    currentStep = ChooseStep::CHOOSE_P1_WARRIOR;
    // Mirrors the forward step: reset the second side's item first, then mark the first side's
    // pick.
    if (CharacterItem* item = FighterItem(currentP2Warrior)) item->ResetChoosed();
    ApplyFighter(currentP1Warrior, true);
    FocusWarrior(currentP1Warrior);
  }
  ShowStep();
}

void VersusView::OnBack() {
  Play(MenuSoundIndex::BACK);
  // Back leaves the screen only from the first step; from the other two it undoes one step.
  if (currentStep == ChooseStep::CHOOSE_P1_WARRIOR) {
    SwitchBehindCurtain(ViewIndex::MenuView);
  } else {
    OnResetChoose();
  }
}

void VersusView::ShowStep() {
  if (engine::Text* done = LBL_DONE.Get())
    done->text = currentStep == ChooseStep::CHOOSE_MAP ? "FIGHT!" : "NEXT";
  engine::Text* label = LBL_STEP.Get();
  if (label == nullptr) return;
  switch (currentStep) {
    case ChooseStep::CHOOSE_P1_WARRIOR:
      label->text = "Choose your fighter";
      break;
    case ChooseStep::CHOOSE_P2_WARRIOR:
      label->text = "Choose your opponent";
      break;
    case ChooseStep::CHOOSE_MAP:
      label->text = "Choose your map";
      break;
  }
}
