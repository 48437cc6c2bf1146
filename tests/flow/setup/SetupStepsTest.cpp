// The steps of the pick screens and the match record each one writes before the fight starts.

#include <gtest/gtest.h>

#include "SetupTestKit.h"
#include "data/ConfigBattleMap.h"
#include "data/GameManager.h"
#include "flow/setup/ArcadeView.h"
#include "flow/setup/BossView.h"
#include "flow/setup/VersusView.h"

namespace {

// Drives the versus, arcade and boss pick screens through their handlers and checks the step, the
// marks, the panel positions and the ids left in GameManager. The fixture turns table positions
// into ids, since the screens take positions while the match record holds ids. One test walks the
// versus steps forward and back; the parameterized one runs each listed screen up to the start of
// the fight. The small tables from the kit must be installed before a screen is opened, because
// the cases name positions in them.
class SetupStepsTest : public SetupScreenTest {
 protected:
  static float PanelY(const engine::Ref<engine::RectTransform>& panel) { return panel->anchoredPosition().y; }
  // Lets a panel slide finish.
  void Slide() { Tick(40); }
  static std::int32_t MapId(int position) { return ConfigDataManager::configBattleMap->records[position].id; }
  std::int32_t WarriorId(int position) const { return warriors_.records[position].id; }
};

// Steps are read right after each call, whereas panel positions are read after Slide(), as the
// panels move over several ticks.
TEST_F(SetupStepsTest, VersusGoesFromPlayerToBotToMapAndBackTheSameWay) {
  UseWarriors(6, {0, 1, 2, 3, 4, 5});
  VersusView* v = Open<VersusView>(ViewIndex::VersusView);
  ASSERT_NE(v, nullptr);
  using Step = VersusView::ChooseStep;
  EXPECT_EQ(v->currentStep, Step::CHOOSE_P1_WARRIOR);
  // An anchored y of -30 is the panel's place on screen and 600 its parked place, so the two
  // panels swap these values when the map step begins or ends.
  EXPECT_FLOAT_EQ(PanelY(v->warriorListRoot), -30);
  EXPECT_FLOAT_EQ(PanelY(v->mapListRoot), 600);

  v->OnChooseFighter(2);
  EXPECT_EQ(Marked(*v, true), std::vector<int>{2});
  v->OnDone();
  EXPECT_EQ(v->currentStep, Step::CHOOSE_P2_WARRIOR);
  EXPECT_TRUE(Marked(*v, true).empty()) << "the player's mark gives way to the bot's";
  // Nothing has been picked for the bot yet, so its mark starts on position 0.
  EXPECT_EQ(Marked(*v, false), std::vector<int>{0});
  v->OnChooseFighter(3);
  EXPECT_EQ(Marked(*v, false), std::vector<int>{3});
  // The bot's pick of 3 must not overwrite the player's earlier pick of 2.
  EXPECT_EQ(v->currentP1Warrior, 2);

  v->OnDone();
  EXPECT_EQ(v->currentStep, Step::CHOOSE_MAP);
  v->OnChooseFighter(5);
  EXPECT_EQ(v->currentP2Warrior, 3) << "no warrior picks on the map step";
  // Fifteen ticks stop the slide partway, so the map panel must lie strictly between 600 and -30;
  // a panel that jumped straight to its place would fail here.
  Tick(15);
  const float midway = PanelY(v->mapListRoot);
  EXPECT_GT(midway, -30);
  EXPECT_LT(midway, 600);
  Slide();
  EXPECT_FLOAT_EQ(PanelY(v->warriorListRoot), 600);
  EXPECT_FLOAT_EQ(PanelY(v->mapListRoot), -30);

  v->OnBack();
  EXPECT_EQ(v->currentStep, Step::CHOOSE_P2_WARRIOR);
  Slide();
  EXPECT_FLOAT_EQ(PanelY(v->warriorListRoot), -30);
  EXPECT_FLOAT_EQ(PanelY(v->mapListRoot), 600);
  v->OnBack();
  EXPECT_EQ(v->currentStep, Step::CHOOSE_P1_WARRIOR);
  // Stepping back to the first step hides the bot's mark and shows the player's again, still on
  // position 2.
  EXPECT_TRUE(Marked(*v, false).empty());
  EXPECT_EQ(Marked(*v, true), std::vector<int>{2});
  v->OnBack();
  EXPECT_NE(Open<MenuView>(ViewIndex::MenuView), nullptr);

  // The picks outlive the visit; the step starts over.
  v = Open<VersusView>(ViewIndex::VersusView);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->currentStep, Step::CHOOSE_P1_WARRIOR);
  EXPECT_EQ(v->currentP1Warrior, 2);
  EXPECT_EQ(v->currentP2Warrior, 3);
  EXPECT_EQ(Marked(*v, true), std::vector<int>{2});
}

// One row of the match record test: the screen to open, the mode set beforehand and the positions
// to pick.
struct RecordCase {
  ViewIndex screen;
  GameMode mode;
  int p1, p2, map;  // table positions; p2 only on the versus screen
};

class SetupMatchRecordTest : public SetupStepsTest, public ::testing::WithParamInterface<RecordCase> {};

// Opens the row's screen, makes its picks through the handlers, then compares the record with ids
// looked up from the same positions.
TEST_P(SetupMatchRecordTest, TheScreenWritesItsPicksIntoTheMatchRecordAndStartsTheFight) {
  const RecordCase& c = GetParam();
  UseWarriors(6, {0, 1, 2, 3, 4, 5});
  UseBosses(3, 1000);
  // The leading 2 selects the third boss, whose boss_id is the id of the shipped table's third
  // warrior; that id is the opponent expected below.
  DataManager::I()->saveData.bossData() = {2, 0};
  GameManager* gm = GameManager::I();
  gm->gameMode = c.mode;
  // No table position yields -1 here, so an id the screen failed to write can't pass for a correct
  // one.
  gm->player_id = gm->npc_id = gm->map_id = -1;
  // Starts from the opposite direction, so finding MENU_TO_INGAME later proves that this run wrote
  // it.
  gm->loadDirection = GameLoadDirection::INGAME_TO_MENU;
  // Stays -1 on the arcade branch, where the row names no opponent and npc_id is left unchecked.
  std::int32_t npc = -1;
  if (c.screen == ViewIndex::VersusView) {
    VersusView* v = Open<VersusView>(c.screen);
    ASSERT_NE(v, nullptr);
    v->OnChooseFighter(c.p1);
    v->OnDone();
    v->OnChooseFighter(c.p2);
    v->OnDone();
    v->OnChooseStage(c.map);
    v->OnDone();
    npc = WarriorId(c.p2);
  } else if (c.screen == ViewIndex::ArcadeView) {
    ArcadeView* v = Open<ArcadeView>(c.screen);
    ASSERT_NE(v, nullptr);
    v->OnChooseFighter(c.p1);
    v->OnDone();
    v->OnChooseStage(c.map);
    v->OnDone();
  } else {
    BossView* v = Open<BossView>(c.screen);
    ASSERT_NE(v, nullptr);
    v->OnChooseFighter(c.p1);
    v->OnDone();
    EXPECT_EQ(v->LBL_DESCRIPTION->text, "Choose your map");
    v->OnChooseStage(c.map);
    v->OnDone();
    npc = bosses_.records[2].boss_id;  // the boss record's warrior, taken by OnPlay
  }
  EXPECT_EQ(gm->player_id, WarriorId(c.p1));
  EXPECT_EQ(gm->map_id, MapId(c.map));
  if (npc >= 0) {
    EXPECT_EQ(gm->npc_id, npc);
  }
  EXPECT_EQ(gm->loadDirection, GameLoadDirection::MENU_TO_INGAME) << "OnPlay ran";
  // Find gives an index into records, and an index below the size means the scene entry is there;
  // the wait allows for the load coming some ticks after OnDone.
  EXPECT_TRUE(TickUntil([this] { return Find("scene", "scene", "EmptyScene") < records.size(); }, 60));
}

// Within a row the positions differ, for example 4 against 1 on stage 3, so swapped fields would
// show up. The -1 rows never read p2.
INSTANTIATE_TEST_SUITE_P(Screens, SetupMatchRecordTest,
                         ::testing::Values(RecordCase{ViewIndex::VersusView, GameMode::VERSUS, 4, 1, 3},
                                           RecordCase{ViewIndex::ArcadeView, GameMode::VERSUS, 5, -1, 2},
                                           RecordCase{ViewIndex::BossView, GameMode::BOSS, 3, -1, 5}));

}  // namespace
