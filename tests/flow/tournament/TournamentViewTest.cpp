// The bracket screen in the booted game: what each slot shows in each round, the way in from the
// main menu and the arcade screen, giving up, and a started match left through the pause screen.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../setup/SetupTestKit.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "data/GameManager.h"
#include "engine/core/Random.h"
#include "engine/prefs/SecurePrefs.h"
#include "engine/ui/Button.h"
#include "flow/TournamentManager.h"
#include "flow/menus/PauseView.h"
#include "flow/setup/ArcadeView.h"
#include "flow/tournament/TournamentView.h"

namespace {

using Wins = std::array<std::int32_t, 8>;

// What one slot shows: "" hidden, "?" the placeholder, else the avatar, with "grey" and "you"
// appended when so.
std::string Shown(const TournamentItem* item) {
  // A missing slot and an inactive one both read as empty, so the tests needn't tell them apart.
  if (item == nullptr || !item->gameObject()->activeSelf()) return "";
  // "both?" matches no expected text, so a slot showing the avatar together with the placeholder
  // fails the comparison.
  if (item->OBJ_UNKNOWN->activeSelf()) return item->IMG_AVATAR->gameObject()->activeSelf() ? "both?" : "?";
  std::string out = item->IMG_AVATAR->spriteName();
  if (item->IMG_AVATAR->color == TournamentItem::kLost) out += " grey";
  if (item->OBJ_PLAYER_MARK->activeSelf()) out += " you";
  return out;
}

// Builds on the set-up screen fixture to open the real bracket screen, and reads its slots and
// buttons back as plain strings and flags. Its brackets use ids that exist in the shipped table,
// because the avatars are looked up there.
class TournamentViewTest : public SetupScreenTest {
 protected:
  // Warriors 1..8 of the shipped table's shop order stand at positions 0..7.
  void SetBracket(std::int32_t round, const Wins& wins) {
    TournamentData data;
    data.currentRound = round;
    // The id is the position plus one, so the player at position 0 is warrior 1.
    for (std::size_t i = 0; i < wins.size(); ++i)
      data.warriorList[i] = {static_cast<std::int32_t>(i) + 1, wins[i]};
    TournamentManager::I()->tournamentData = data;
  }
  static std::string Avatar(std::int32_t id) {
    return "Avatars/" + ConfigDataManager::configWarrior->GetRecord(id)->avatar;
  }
  // Reads one column from left to right in the bracket: 0 to 2 are the rounds and 3 is the single
  // champion slot. Another number gives an empty row.
  static std::vector<std::string> Row(const TournamentView& v, int round) {
    std::vector<std::string> out;
    if (round == 0)
      for (const auto& item : v.firstRoundItem)
        out.push_back(Shown(item.Get()));
    if (round == 1)
      for (const auto& item : v.secondRoundItem)
        out.push_back(Shown(item.Get()));
    if (round == 2)
      for (const auto& item : v.finalRoundItem)
        out.push_back(Shown(item.Get()));
    if (round == 3) out.push_back(Shown(v.championItem.Get()));
    return out;
  }
  // The buttons shown, in the order start, give up, new.
  static std::vector<bool> Buttons(const TournamentView& v) {
    return {v.BTN_START_FIGHT->gameObject()->activeSelf(), v.BTN_RESET->gameObject()->activeSelf(),
            v.BTN_NEW_TOURNAMENT->gameObject()->activeSelf()};
  }
};

// A bracket and the expected content of its four columns, which hold 8, 4, 2 and 1 slots.
struct BracketCase {
  const char* name;
  std::int32_t round;
  Wins wins;
  // Per column: the warrior id shown (0 = placeholder), and whether it is grey.
  std::vector<std::vector<std::pair<std::int32_t, bool>>> columns;
};

// Compares whole columns as text, so a wrong avatar, a wrong shade or a misplaced player mark
// shows in the same check.
TEST_F(TournamentViewTest, EachSlotShowsItsWarriorGreyOnceOutOrThePlaceholderUntilItsRoundIsPlayed) {
  // A slot turns grey once its warrior has lost that column's round. In "final to play" warrior 3
  // has one win: plain in column 0, which it won, and grey in column 1, where it went out. Columns
  // from the current round's winners onward hold placeholders.
  const BracketCase cases[] = {
      {"quarter-finals to play",
       0,
       {0, 0, 0, 0, 0, 0, 0, 0},
       {{{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}, {8, false}},
        {{0, false}, {0, false}, {0, false}, {0, false}},
        {{0, false}, {0, false}},
        {{0, false}}}},
      {"semi-finals to play",
       1,
       {1, 0, 0, 1, 1, 0, 0, 1},
       {{{1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {6, true}, {7, true}, {8, false}},
        {{1, false}, {4, false}, {5, false}, {8, false}},
        {{0, false}, {0, false}},
        {{0, false}}}},
      {"final to play",
       2,
       {2, 0, 1, 0, 0, 2, 1, 0},
       {{{1, false}, {2, true}, {3, false}, {4, true}, {5, true}, {6, false}, {7, false}, {8, true}},
        {{1, false}, {3, true}, {6, false}, {7, true}},
        {{1, false}, {6, false}},
        {{0, false}}}},
      {"bot champion",
       3,
       {0, 1, 0, 2, 3, 0, 1, 0},
       {{{1, true}, {2, false}, {3, true}, {4, false}, {5, false}, {6, true}, {7, false}, {8, true}},
        {{2, true}, {4, false}, {5, false}, {7, true}},
        {{4, true}, {5, false}},
        {{5, false}}}},
  };
  for (const BracketCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetBracket(c.round, c.wins);
    TournamentView* v = Open<TournamentView>(ViewIndex::TournamentView);
    ASSERT_NE(v, nullptr);
    for (int column = 0; column < 4; ++column) {
      std::vector<std::string> expected;
      for (const auto& [id, grey] : c.columns[static_cast<std::size_t>(column)]) {
        // Builds the same text as Shown, in the same order: id 0 becomes "?", then " grey" if out,
        // then " you" for warrior 1, the player.
        expected.push_back(id == 0 ? "?" : Avatar(id) + (grey ? " grey" : "") + (id == 1 ? " you" : ""));
      }
      EXPECT_EQ(Row(*v, column), expected) << "column " << column;
    }
    const bool over = c.round == 3;
    // While rounds remain, start and give up are shown; once the bracket is over, just the button
    // for a new one.
    EXPECT_EQ(Buttons(*v), (std::vector<bool>{!over, !over, over}));
    EXPECT_TRUE(v->LINE_GROUP->activeSelf());
    // Leaves the screen so that the next bracket is drawn by a fresh visit.
    Open<MenuView>(ViewIndex::MenuView);
  }
}

TEST_F(TournamentViewTest, WithoutATournamentOnlyTheNewTournamentButtonShows) {
  TournamentView* v = Open<TournamentView>(ViewIndex::TournamentView);
  ASSERT_NE(v, nullptr);
  for (int column = 0; column < 4; ++column) {
    // Without a bracket the slots are hidden altogether and don't even show the placeholder.
    for (const std::string& slot : Row(*v, column))
      EXPECT_EQ(slot, "") << "column " << column;
  }
  EXPECT_FALSE(v->LINE_GROUP->activeSelf());
  EXPECT_EQ(Buttons(*v), (std::vector<bool>{false, false, true}));
}

// Follows the route from the menu to the bracket, on to the arcade pick and back, waiting after
// each switch until the new view is current and no curtain is up.
TEST_F(TournamentViewTest, TheMainMenuLeadsHereAndTheArcadePickStartsANewBracket) {
  Menu()->OnTournament();
  ASSERT_TRUE(TickUntil([] {
    return dynamic_cast<TournamentView*>(ViewManager::Existing()->currentView.Get()) != nullptr &&
           !GlobalGUI::Existing()->AnyCurtainUp();
  }));
  EXPECT_EQ(GameManager::I()->gameMode, GameMode::TOURNAMENT);
  auto* v = dynamic_cast<TournamentView*>(ViewManager::Existing()->currentView.Get());
  v->BTN_NEW_TOURNAMENT->Press();
  ASSERT_TRUE(TickUntil([] {
    return dynamic_cast<ArcadeView*>(ViewManager::Existing()->currentView.Get()) != nullptr &&
           !GlobalGUI::Existing()->AnyCurtainUp();
  }));
  auto* arcade = dynamic_cast<ArcadeView*>(ViewManager::Existing()->currentView.Get());
  arcade->OnChooseFighter(2);
  // The handler takes a list position while the bracket stores ids, so the id is looked up for the
  // comparison.
  const std::int32_t picked = ChooseView::WarriorAt(2)->id;
  // In tournament mode this step leads back to the bracket, with the new tournament already
  // started.
  arcade->OnDone();
  ASSERT_TRUE(TickUntil([] {
    return dynamic_cast<TournamentView*>(ViewManager::Existing()->currentView.Get()) != nullptr &&
           !GlobalGUI::Existing()->AnyCurtainUp();
  }));
  v = dynamic_cast<TournamentView*>(ViewManager::Existing()->currentView.Get());
  const TournamentManager* tm = TournamentManager::I();
  ASSERT_TRUE(tm->tournamentData.has_value());
  EXPECT_EQ(tm->GetPlayerWarriorID(), picked);
  const std::vector<std::string> first = Row(*v, 0);
  EXPECT_EQ(first[0], Avatar(picked) + " you");
  // Comparing with the bare avatar also proves that none of the bots is grey or carries the
  // player's mark.
  for (std::size_t k = 1; k < 8; ++k)
    EXPECT_EQ(first[k], Avatar(tm->tournamentData->warriorList[k].warriorID)) << "position " << k;
  EXPECT_EQ(Buttons(*v), (std::vector<bool>{true, true, false}));
}

// Starts from the semi-finals with one win for the player, so the screen must show both the round
// won and the loss that giving up brings.
TEST_F(TournamentViewTest, GivingUpPlaysTheRestOutAndOffersANewTournament) {
  engine::Random::InitState(5);
  TournamentManager::I()->StartNewTournament(1);
  TournamentManager::I()->FinishRound();
  TournamentView* v = Open<TournamentView>(ViewIndex::TournamentView);
  ASSERT_NE(v, nullptr);
  v->BTN_RESET->Press();
  // Read straight after the press, without a tick: the rest is played out and the screen redrawn
  // within the button's handler.
  const TournamentData& data = *TournamentManager::I()->tournamentData;
  EXPECT_EQ(data.currentRound, 3);
  EXPECT_EQ(data.warriorList[0].currentRound, 1);
  EXPECT_EQ(Buttons(*v), (std::vector<bool>{false, false, true}));
  const std::string champion = Row(*v, 3)[0];
  EXPECT_NE(champion, "?");
  EXPECT_EQ(champion.find(" you"), std::string::npos) << "a bot is champion";
  // The player won the first column, so the grey shade belongs to its semi-final slot.
  EXPECT_EQ(Row(*v, 1)[0], Avatar(1) + " grey you");
}

// Leaves a running battle by the pause screen's exit, so the match is never settled, and then
// checks that opening the bracket again counts it as lost.
TEST_F(TournamentViewTest, AMatchLeftThroughThePauseScreenIsLostOnTheNextVisit) {
  engine::Random::InitState(9);
  TournamentManager::I()->StartNewTournament(1);
  TournamentView* v = Open<TournamentView>(ViewIndex::TournamentView);
  ASSERT_NE(v, nullptr);
  // Noted before the fight begins, to compare with the opponent the battle is given.
  const std::int32_t opponent = TournamentManager::I()->GetEnemyWarriorID();
  v->BTN_START_FIGHT->Press();
  ASSERT_TRUE(TickUntil([] {
    const InGameManager* m = InGameManager::Existing();
    return m != nullptr && m->fightStarted();
  }));
  EXPECT_EQ(GameManager::I()->npc_id, opponent);
  EXPECT_TRUE(TournamentManager::I()->tournamentData->startedAMatch);
  // Looks in the stored text and not just in the manager: the pending flag must already be saved
  // while the fight runs, or a restart in mid-battle would forget the match.
  EXPECT_NE(engine::SecurePrefs::GetString(DataManager::kTournamentKey, "").find("\"startedAMatch\":true"),
            std::string::npos)
      << "stored before the battle";

  InGameGUI::I()->pauseBtn->GetComponent<engine::Button>()->Press();
  ASSERT_TRUE(TickUntil(
      [] { return dynamic_cast<PauseView*>(ViewManager::Existing()->currentView.Get()) != nullptr; }));
  // The exit goes to the main menu, so the test waits for the menu to take input before it opens
  // the bracket.
  dynamic_cast<PauseView*>(ViewManager::Existing()->currentView.Get())->BTN_EXIT->Press();
  ASSERT_TRUE(TickUntil(MenuTakesInput));

  // This visit settles the pending match; no other call in the test ends the tournament.
  v = Open<TournamentView>(ViewIndex::TournamentView);
  ASSERT_NE(v, nullptr);
  const TournamentData& data = *TournamentManager::I()->tournamentData;
  EXPECT_EQ(data.currentRound, 3);
  EXPECT_FALSE(data.startedAMatch);
  // The abandoned match was the quarter-final, so the player ends without a win and its
  // first-column slot is grey.
  EXPECT_EQ(data.warriorList[0].currentRound, 0);
  EXPECT_EQ(Row(*v, 0)[0], Avatar(1) + " grey you");
  EXPECT_EQ(Buttons(*v), (std::vector<bool>{false, false, true}));
}

}  // namespace
