// The game's scene cycle end to end: boot → main menu → empty scene → battle → empty scene → main
// menu, with the curtains' timing, the managers that outlive it, and what the memory release
// frees.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "FlowTestKit.h"
#include "audio/AudioManager.h"
#include "battle/InGameManager.h"
#include "data/ConfigBoss.h"
#include "data/ConfigChallenges.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteSheets.h"
#include "flow/GlobalGUI.h"
#include "flow/TournamentManager.h"
#include "flow/rewards/RewardView.h"
#include "ui/DialogManager.h"
#include "ui/YesNoDialog.h"

namespace {

// Plays the game from the boot scene in frames of 1/60 s and judges it mainly by the trace: each
// scene, view, curtain, save or similar event lands in `records`, and the tests compare the order,
// frame and time of those entries. A test normally boots to the menu, clears the records, triggers
// one action through a view or manager and ticks until a condition holds. Clearing matters,
// because the searches return the first match and would otherwise find events of the boot or of an
// earlier fight. The last fixture also swaps in its own sprite baker, to follow which sheets are
// held through the same cycle.
constexpr double kFrame = 1.0 / 60.0;

class FlowSceneCycleTest : public FlowGameTest {
 protected:
  // The fight up to its reward screen, won by the player.
  RewardView* WinTheFight() {
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. The callers check the returned pointer instead.
    EXPECT_TRUE(TickUntil([] {
      const InGameManager* m = InGameManager::Existing();
      return m != nullptr && m->fightStarted();
    }));
    // Ends the fight at once as a win instead of playing it out; the reward screen then comes up
    // as frames run.
    InGameManager::Existing()->SetEnemyDead();
    RewardView* result = nullptr;
    // The condition assigns as it tests, so `result` holds the view from the frame that ended the
    // wait, or null if the reward screen never became current.
    EXPECT_TRUE(TickUntil([&result] {
      return (result = dynamic_cast<RewardView*>(ViewManager::Existing()->currentView.Get())) != nullptr;
    }));
    return result;
  }
  // Back at the versus screen the fight was started for, uncovered.
  static bool BackAtVersus() {
    // Both parts are needed: the view is switched while a curtain still covers the screen, so the
    // right viewID alone would end the wait too early.
    const View* view = ViewManager::Existing()->currentView.Get();
    return view != nullptr && view->viewID == ViewIndex::VersusView && !GlobalGUI::Existing()->AnyCurtainUp();
  }
  // Scene records in order, each as "name" or "name/direction".
  std::vector<std::string> SceneLoads() const {
    std::vector<std::string> out;
    for (const engine::Json& r : records) {
      if (r.value("event", "") != "scene") continue;
      std::string entry = r.value("scene", "");
      // Only some scene records carry a direction. A trip to the fight reads
      // "EmptyScene/MENU_TO_INGAME", then plain "Battle".
      if (r.contains("direction")) entry += "/" + r.value("direction", "");
      out.push_back(entry);
    }
    return out;
  }
};

TEST_F(FlowSceneCycleTest,
       TheFirstViewIsTheMenuSwitchedBehindTheOpaqueCurtainWhichLiftsAfterTheMenuWalkedIn) {
  // Starts outside the range of an alpha, so a MenuView record that never came, or came without a
  // curtain, fails the comparison with 1.
  float alphaAtSwitch = -1;
  bool menuCurrentAtLower = false;
  // Takes the place of the sink set in SetUp, so it has to fill `records` itself. It must be set
  // before the boot, and it reads the curtain at the moment of the event, which the records alone
  // do not hold.
  BattleTrace::SetSink([&](const engine::Json& r) {
    records.push_back(r);
    const LoadMainMenu* curtain = GlobalGUI::MainMenu();
    if (r.value("event", "") == "view" && r.value("view", "") == "MenuView" && curtain != nullptr)
      alphaAtSwitch = curtain->alpha();
    if (r.value("event", "") == "curtain" && r.value("what", "") == "lower")
      menuCurrentAtLower = Menu() != nullptr;
  });
  BootToMenu();

  std::vector<std::string> views;
  for (const engine::Json& r : records) {
    // EmptyView is passed over, so the first entry is the first view with something to show.
    if (r.value("event", "") == "view" && r.contains("view") && r.value("view", "") != "EmptyView")
      views.push_back(r.value("view", ""));
  }
  ASSERT_FALSE(views.empty());
  EXPECT_EQ(views.front(), "MenuView");
  EXPECT_FLOAT_EQ(alphaAtSwitch, 1.0f);
  EXPECT_TRUE(menuCurrentAtLower);
  const std::size_t opaque = Find("curtain", "what", "opaque");
  const std::size_t loaded = Find("scene", "scene", "MainScene");
  const std::size_t lower = Find("curtain", "what", "lower");
  const std::size_t hidden = Find("curtain", "what", "hidden");
  // Find gives records.size() for a missing event, so this strict chain, together with the check
  // that `hidden` is within the records, proves that all four events happened and in this order.
  EXPECT_LT(opaque, loaded);
  EXPECT_LT(loaded, lower);
  EXPECT_LT(lower, hidden);
  ASSERT_LT(hidden, records.size());
  // The fade of 0.3 s is 18 frames of 1/60 s. Events can only fall on a frame, so one frame of
  // slack is allowed, plus a little for rounding.
  EXPECT_NEAR(records[hidden]["time"].get<double>() - records[lower]["time"].get<double>(), 0.3,
              kFrame + 1e-4);
  EXPECT_FALSE(GlobalGUI::MainMenu()->IsUp());
}

TEST_F(FlowSceneCycleTest, FromFightOneFadeOfAThirdOfASecondThenTheEmptySceneLoadsAtOnce) {
  BootToMenu();
  // Drops the boot's own curtain events, which would otherwise be listed with those of the battle
  // curtain.
  records.clear();
  const double pressed = engine::Time::timeAsDouble();
  Menu()->OnFight();
  ASSERT_TRUE(TickUntil([this] { return ActiveScene() == BuildIndex(SceneIndex::EmptyScene); }));

  std::vector<std::string> curtains;
  for (const engine::Json& r : records) {
    if (r.value("event", "") == "curtain")
      curtains.push_back(r.value("curtain", "") + " " + r.value("what", ""));
  }
  // The whole list is compared, so a second raise, or a lowering before the empty scene is active,
  // fails too.
  EXPECT_EQ(curtains, (std::vector<std::string>{"LoadBattle raise", "LoadBattle opaque"}));
  const std::size_t opaque = Find("curtain", "what", "opaque");
  const std::size_t empty = Find("scene", "scene", "EmptyScene");
  ASSERT_LT(empty, records.size());
  EXPECT_NEAR(records[opaque]["time"].get<double>() - pressed, 0.3, kFrame + 1e-4);
  // Equal frame numbers mean no frame passes between the curtain turning opaque and the load of
  // the empty scene.
  EXPECT_EQ(records[empty]["frame"], records[opaque]["frame"]);
  EXPECT_EQ(records[empty].value("direction", ""), "MENU_TO_INGAME");
}

TEST_F(FlowSceneCycleTest, TheManagersOutliveMenuToBattleToMenuAndClaimClearsThePowerUp) {
  BootToMenu();
  // Plain addresses let managers of unrelated types share one list. Comparing it with the same
  // list after the round trip shows a manager that was destroyed (null) or replaced (another
  // address).
  const std::vector<const void*> before = {ViewManager::Existing(),       DialogManager::Existing(),
                                           ConfigDataManager::Existing(), DataManager::Existing(),
                                           GameManager::Existing(),       TournamentManager::Existing(),
                                           GlobalGUI::Existing(),         AudioManager::Existing()};
  for (const void* manager : before)
    ASSERT_NE(manager, nullptr);
  records.clear();

  Menu()->OnFight();
  RewardView* result = WinTheFight();
  ASSERT_NE(result, nullptr);
  // Set by hand after the fight, so the false expected below has to come from the way back to the
  // menus.
  GameManager::I()->isUsedBoostItem = true;
  result->OnClaim();
  ASSERT_TRUE(TickUntil(BackAtVersus));

  EXPECT_EQ(SceneLoads(), (std::vector<std::string>{"EmptyScene/MENU_TO_INGAME", "Battle",
                                                    "EmptyScene/INGAME_TO_MENU", "MainScene"}));
  const std::vector<const void*> after = {ViewManager::Existing(),       DialogManager::Existing(),
                                          ConfigDataManager::Existing(), DataManager::Existing(),
                                          GameManager::Existing(),       TournamentManager::Existing(),
                                          GlobalGUI::Existing(),         AudioManager::Existing()};
  EXPECT_EQ(after, before);
  EXPECT_FALSE(GameManager::I()->isUsedBoostItem);
  EXPECT_TRUE(GameManager::I()->isWin);
  // The view group is switched while the empty scene is up, before the scene it belongs to is
  // loaded, in both directions.
  EXPECT_LT(Find("view", "group", "InGameViewGroup"), Find("scene", "scene", "Battle"));
  EXPECT_LT(Find("view", "group", "MainViewGroup"), Find("scene", "scene", "MainScene"));
}

TEST_F(FlowSceneCycleTest, RematchFightsAgainThroughTheEmptySceneWithoutTheMenus) {
  BootToMenu();
  Menu()->OnFight();
  ASSERT_NE(WinTheFight(), nullptr);
  // Must come before Rematch: the first fight's "Battle" record would end the wait below at once.
  records.clear();
  GameManager::I()->isUsedBoostItem = true;
  InGameManager::Existing()->Rematch();
  // Waiting for the new scene record first keeps the next wait from being met by the finished
  // fight's manager, which could still report a started fight.
  ASSERT_TRUE(TickUntil([this] { return Find("scene", "scene", "Battle") < records.size(); }));
  ASSERT_TRUE(TickUntil([] {
    const InGameManager* m = InGameManager::Existing();
    return m != nullptr && m->fightStarted();
  }));
  EXPECT_EQ(SceneLoads(), (std::vector<std::string>{"EmptyScene/INGAME_TO_INGAME", "Battle"}));
  EXPECT_FALSE(GameManager::I()->isUsedBoostItem);
  // An index equal to records.size() is Find's answer for "no such record": the main menu's views
  // were never brought in.
  EXPECT_EQ(Find("view", "group", "MainViewGroup"), records.size());
  EXPECT_FALSE(GlobalGUI::Battle()->IsUp());
}

TEST_F(FlowSceneCycleTest, OnPlayCompletesTheMatchByModeAndHeadsForTheBattle) {
  BootToMenu();
  GameManager* gm = GameManager::I();
  GameSaveData& save = DataManager::I()->saveData;
  const ConfigChallengesRecord& challenge = ConfigDataManager::configChallenges->records.at(2);
  const ConfigBossRecord& boss = ConfigDataManager::configBoss->records.at(1);
  TournamentData bracket;
  // Positions 0 to 7 hold warriors 1 to 8, and only positions 0 and 3 are marked with a win. In
  // round 1 the player, warrior 1, therefore meets the winner of positions 2 and 3, which is
  // warrior 4: the {1, 4} expected in the tournament case.
  for (int i = 0; i < 8; ++i)
    bracket.warriorList[static_cast<std::size_t>(i)] = {i + 1, i == 0 || i == 3 ? 1 : 0};
  bracket.currentRound = 1;  // the player won the quarter-final; position 3 won its pair
  TournamentManager::I()->tournamentData = bracket;

  struct Case {
    GameMode mode;
    std::array<int, 4> expected;  // player_id, npc_id, map_id, enemyAILv (-1: left as it was)
  };
  const Case cases[] = {
      {GameMode::CHALLENGES,
       {challenge.player_id, challenge.enemy_id, challenge.map_id, challenge.difficult}},
      {GameMode::BOSS, {7, boss.boss_id, 2, boss.difficult}},
      {GameMode::TRANING, {7, 8, 2, 3}},
      {GameMode::VERSUS, {7, 8, 2, 4}},       // HARD
      {GameMode::TOURNAMENT, {1, 4, -1, 0}},  // no tournament matches played yet: level 0
  };
  // Boss and challenge are looked up through the ids in the save record, so those are written
  // before any mode is played.
  save.challengesID() = challenge.id;
  save.bossData().bossID = boss.id;
  gm->gameDiff = GAME_DIFFICULT::HARD;
  for (const Case& c : cases) {
    // Each case starts again from 7, 8, 2 and 3, because OnPlay writes over these fields. A value
    // that comes back unchanged shows what the mode leaves alone: TRANING keeps all four, VERSUS
    // changes only the level, BOSS the opponent and the level.
    gm->player_id = 7;
    gm->npc_id = 8;
    gm->map_id = 2;
    gm->enemyAILv = 3;
    // Starts as the opposite direction, so the value checked after the call must have been written
    // by OnPlay.
    gm->loadDirection = GameLoadDirection::INGAME_TO_MENU;
    gm->gameMode = c.mode;
    gm->OnPlay();
    // The tournament's map is not pinned down, so it is replaced by -1 on this side to match the
    // -1 in the table.
    const std::array<int, 4> got = {gm->player_id, gm->npc_id, c.expected[2] < 0 ? -1 : gm->map_id,
                                    gm->enemyAILv};
    EXPECT_EQ(got, c.expected) << "mode " << static_cast<int>(c.mode);
    EXPECT_EQ(gm->loadDirection, GameLoadDirection::MENU_TO_INGAME);
  }
  EXPECT_TRUE(GlobalGUI::Battle()->IsUp());
}

TEST_F(FlowSceneCycleTest, QuitAsksFirstAndOnlyYesEndsTheGame) {
  BootToMenu();
  // "No" is tried first: the request is still clear then, so a "no" that set it would show. After
  // a "yes" it could not be told apart.
  for (const bool yes : {false, true}) {
    Menu()->AskToQuit();
    auto* question = dynamic_cast<YesNoDialog*>(DialogManager::I()->currentDialog.Get());
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    if (yes) {
      question->OnYES();
    } else {
      question->OnNO();
    }
    Tick();
    EXPECT_EQ(engine::Application::IsQuitRequested(), yes);
  }
  // The request belongs to the application, not to this fixture, and would still be set for the
  // next test in the same process.
  engine::Application::ResetQuitRequest();
}

TEST_F(FlowSceneCycleTest, EachWriteOfTheSaveRecordIsTracedOnceWithItsKeyOnly) {
  BootToMenu();
  records.clear();
  DataManager::I()->RaisePower(40);
  DataManager::I()->UpdateChallenges();  // the same frame: one write
  Tick(2);
  std::vector<engine::Json> saves;
  for (const engine::Json& r : records) {
    if (r.value("event", "") == "save") saves.push_back(r);
  }
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].value("key", ""), "SAVE_GAME_DATA");
  // The exact size keeps the saved content out of the trace: a fifth field, such as the value
  // written, would fail here.
  EXPECT_EQ(saves[0].size(), 4u) << saves[0].dump();  // event, frame, time, key
}

// A stand-in baker and releaser that write down what they were asked for.
class FlowMemoryTest : public FlowSceneCycleTest {
 protected:
  void SetUp() override {
    FlowSceneCycleTest::SetUp();
    engine::SpriteSheets::SetBaker(
        [this](const engine::SpriteSheetRecipe& sheet, const engine::Palette&, const std::string& name) {
          held.insert(name);
          engine::SpriteSheets::RegisterSized(sheet, name);
          return true;
        });
    engine::SpriteSheets::SetReleaser([this](const std::string& name) { held.erase(name); });
  }
  void TearDown() override {
    // The baker and releaser capture this fixture and must not be called once it is gone.
    engine::SpriteSheets::Reset();
    FlowSceneCycleTest::TearDown();
  }
  std::set<std::string> held;
};

TEST_F(FlowMemoryTest, BackAtTheMenuTheBattleSheetsAreReleasedAndTheMenuKeepsItsOwn) {
  BootToMenu();
  // A copy, because `held` goes on changing through the battle.
  const std::set<std::string> atMenu = held;
  EXPECT_TRUE(atMenu.count("Menu") == 1 && atMenu.count("UI") == 1);
  Menu()->OnFight();
  ASSERT_TRUE(TickUntil([] {
    const InGameManager* m = InGameManager::Existing();
    return m != nullptr && m->fightStarted();
  }));
  const GameManager* gm = GameManager::I();
  // Built from the ids now in the game manager, so the list fits the match that OnFight really
  // started.
  const std::vector<std::string> battle =
      game_boot::BattleSheets({.p1 = gm->player_id, .p2 = gm->npc_id, .map = gm->map_id});
  for (const std::string& sheet : battle)
    EXPECT_EQ(held.count(sheet), 1u) << sheet << " was not made for the battle";

  InGameManager::Existing()->ChangeScene();
  ASSERT_TRUE(TickUntil(MenuTakesInput));
  // Equality checks both directions: no battle sheet is left over, and no sheet of the menu is
  // missing after the release.
  EXPECT_EQ(held, atMenu);
}

}  // namespace
