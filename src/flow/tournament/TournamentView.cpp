/*
 * Draws the tournament bracket from TournamentManager's data and leads on to the next match, a new
 * tournament or the menu. Setup either hides everything, when there is no data, or lets the
 * manager settle the last match and then calls DrawBracket. Each warrior's currentRound is
 * compared with the tournament's own to decide which slots it fills and where it turns grey. The
 * buttons that leave go through Leave, whose leaving_ flag lets just one of them act per visit.
 */
#include "flow/tournament/TournamentView.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "flow/TournamentManager.h"
#include "flow/menus/MenuSwitch.h"
#include "flow/setup/BalanceText.h"
#include "ui/Shown.h"

namespace {

void Listen(const engine::Ref<engine::Button>& button, TournamentView* view,
            void (TournamentView::*handler)()) {
  if (engine::Button* b = button.Get()) b->AddListener([view, handler] { (view->*handler)(); }, view);
}

void Play(MenuSoundIndex sound) {
  AudioManager::I()->PlaySound(sound);
}

}  // namespace

void TournamentView::Start() {
  Listen(BTN_START_FIGHT, this, &TournamentView::OnStartFight);
  Listen(BTN_NEW_TOURNAMENT, this, &TournamentView::OnNewTournament);
  Listen(BTN_RESET, this, &TournamentView::OnFinishTournament);
  Listen(BTN_BACK, this, &TournamentView::OnBack);
}

template <typename F>
void TournamentView::EachItem(F f) {
  for (const engine::Ref<TournamentItem>& item : firstRoundItem)
    f(item);
  for (const engine::Ref<TournamentItem>& item : secondRoundItem)
    f(item);
  for (const engine::Ref<TournamentItem>& item : finalRoundItem)
    f(item);
  f(championItem);
}

void TournamentView::Setup(const ViewParams*) {
  // Leave sets this flag and nothing else clears it; without the reset the buttons would stay dead
  // on the next visit.
  leaving_ = false;
  if (engine::Text* power = LBL_POWER.Get()) power->text = BalanceText(DataManager::I()->power());
  TournamentManager* tournament = TournamentManager::I();
  if (!tournament->tournamentData) {
    HideAll();
    return;
  }
  // Comes before drawing so that the bracket is read from the data as this call leaves it.
  tournament->CheckMatchFinish();
  DrawBracket(*tournament->tournamentData);
}

bool TournamentView::PreWalkIn() {
  menu_switch::Scenery(UI2D::TOURNAMENT);
  return true;
}

void TournamentView::WalkedIn() {
  // A button pressed while walking in has raised the curtain to leave: it stays up.
  if (!leaving_) menu_switch::Arrived();
}

// The first caller gets true and takes the exit; later presses get false and return before playing
// a sound or switching.
bool TournamentView::Leave() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void TournamentView::HideAll() {
  EachItem([](const engine::Ref<TournamentItem>& item) {
    if (TournamentItem* i = item.Get()) i->Hide();
  });
  if (engine::GameObject* lines = LINE_GROUP.Get()) lines->SetActive(false);
  ShowButtons(true);
}

// With `over` set only the new-tournament button of the three shows; otherwise the fight and reset
// buttons do.
void TournamentView::ShowButtons(bool over) {
  ui::SetShown(BTN_START_FIGHT, !over);
  ui::SetShown(BTN_RESET, !over);
  ui::SetShown(BTN_NEW_TOURNAMENT, over);
}

std::string TournamentView::Picture(std::int32_t warriorID) const {
  const ConfigWarrior* table = ConfigDataManager::configWarrior;
  const ConfigWarriorRecord* record = table != nullptr ? table->GetRecord(warriorID) : nullptr;
  // An id without a record, or a table not loaded, gives the placeholder name, for example
  // "Avatars/000000" with the default pack.
  return fmt::format("{}/{}", warriorAvatarPack, record != nullptr ? record->avatar : kUnknownAvatar);
}

// A warrior is grey in the slot of the round it lost once the tournament has moved past that
// round. With round 2 and w.currentRound 1, the first-round slot stays white, a second-round slot
// is grey and no finalist slot is used.
void TournamentView::DrawBracket(const TournamentData& data) {
  const std::int32_t round = data.currentRound;
  // Next free slot of each later round. Survivors are placed in list order, so these advance even
  // when a slot's reference is null, keeping later warriors in their places.
  std::size_t second = 0;
  std::size_t finalist = 0;
  for (std::size_t k = 0; k < TournamentData::kWarriors; ++k) {
    const TournamentWarriorData& w = data.warriorList[k];
    const std::string picture = Picture(w.warriorID);
    // The player is the first entry of warriorList, and the mark follows that entry into every
    // round it reaches.
    const bool player = k == 0;
    if (TournamentItem* item = firstRoundItem[k].Get())
      item->SetData(picture, w.currentRound == 0 && round >= 1, player);
    if (round >= 1 && w.currentRound >= 1 && second < secondRoundItem.size()) {
      if (TournamentItem* item = secondRoundItem[second].Get())
        item->SetData(picture, w.currentRound == 1 && round >= 2, player);
      ++second;
    }
    if (round >= 2 && w.currentRound >= 2 && finalist < finalRoundItem.size()) {
      if (TournamentItem* item = finalRoundItem[finalist].Get())
        item->SetData(picture, w.currentRound == 2 && round >= 3, player);
      ++finalist;
      // Reaching 3 means the final was won, so the champion's picture is never grey.
      if (w.currentRound >= 3) {
        if (TournamentItem* item = championItem.Get()) item->SetData(picture, false, player);
      }
    }
  }
  const std::string unknown = fmt::format("{}/{}", warriorAvatarPack, kUnknownAvatar);
  auto placeholder = [&unknown](const engine::Ref<TournamentItem>& item) {
    if (TournamentItem* i = item.Get()) i->SetUnknow(unknown);
  };
  // Rounds not reached yet get placeholders. At round 1 the second-round slots were filled above,
  // while the finalists and the champion still show the unknown picture.
  if (round < 1) {
    for (const engine::Ref<TournamentItem>& item : secondRoundItem)
      placeholder(item);
  }
  if (round < 2) {
    for (const engine::Ref<TournamentItem>& item : finalRoundItem)
      placeholder(item);
  }
  if (round != TournamentData::kOver) placeholder(championItem);
  ShowButtons(round == TournamentData::kOver);
  // HideAll may have switched the lines off on an earlier visit without a tournament.
  if (engine::GameObject* lines = LINE_GROUP.Get()) lines->SetActive(true);
}

void TournamentView::OnStartFight() {
  if (!Leave()) return;
  Play(MenuSoundIndex::FIGHT);
  // The manager is told of the match before OnPlay starts it.
  TournamentManager::I()->UpdateMatchStarted();
  GameManager* gm = GameManager::I();
  gm->gameMode = GameMode::TOURNAMENT;
  gm->OnPlay();
}

void TournamentView::OnNewTournament() {
  if (!Leave()) return;
  Play(MenuSoundIndex::CHOOSE);
  GameManager::I()->gameMode = GameMode::TOURNAMENT;
  menu_switch::To(ViewIndex::ArcadeView);
}

void TournamentView::OnFinishTournament() {
  // Checks the flag without setting it, because this button stays on the screen and the others
  // must still work afterwards.
  if (leaving_) return;
  Play(MenuSoundIndex::CLICK);
  TournamentManager* tournament = TournamentManager::I();
  tournament->EndTournament();
  // Redraws only if the manager still holds data after ending. ShowButtons comes last because
  // DrawBracket picks the buttons from the round and could bring the fight button back.
  if (tournament->tournamentData) DrawBracket(*tournament->tournamentData);
  ShowButtons(true);
}

void TournamentView::OnBack() {
  if (!Leave()) return;
  Play(MenuSoundIndex::BACK);
  menu_switch::ClearedTo(ViewIndex::MenuView);
}
