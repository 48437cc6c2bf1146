// The challenge screen in the booted game: the next stage of a new save, the screen after the
// last stage, the ways in, the fight through the pre-fight screen and back dropping the power-up.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../setup/SetupTestKit.h"
#include "data/ConfigChallenges.h"
#include "data/GameManager.h"
#include "flow/challenges/ChallengesView.h"
#include "flow/menus/SelectModeView.h"
#include "flow/setup/PrepareFightView.h"

namespace {

// Opens the challenge screen in the booted game and follows the ways in and out of it. The stage
// shown depends on the challenge number in the save, which the tests compare with the stage table;
// the chosen stage then travels through GameManager to the fight. The tests press real buttons and
// wait with Reach until the next view is current and the curtain is down. The boost flag and the
// game mode also live in GameManager and are followed across screens.
class ChallengesViewTest : public SetupScreenTest {
 protected:
  template <typename V>
  static V* Current() {
    // Needs a view manager to exist; a current view of another type gives null.
    return dynamic_cast<V*>(ViewManager::Existing()->currentView.Get());
  }
  template <typename V>
  bool Reach() {
    return TickUntil([] { return Current<V>() != nullptr && !GlobalGUI::Existing()->AnyCurtainUp(); });
  }
  static const ConfigChallenges& Stages() { return *ConfigDataManager::configChallenges; }
  static std::string Avatar(std::int32_t id) {
    return "Avatars/" + ConfigDataManager::configWarrior->GetRecord(id)->avatar;
  }
};

TEST_F(ChallengesViewTest, ANewSaveShowsStageOneWithItsRewardAndFightsItThroughThePreFightScreen) {
  ChallengesView* v = Open<ChallengesView>(ViewIndex::ChallengesView);
  ASSERT_NE(v, nullptr);
  // Stages count from 0 in the table and from 1 on the screen, so record 0 is shown as STAGE: 1.
  const ConfigChallengesRecord& stage = *Stages().GetRecord(0);
  EXPECT_TRUE(v->canPlayChallenges);
  EXPECT_EQ(v->LBL_STAGE_NUMBER->text, "STAGE: 1");
  EXPECT_EQ(v->LBL_STAGE_REWARD->text, "+" + std::to_string(stage.reward));
  EXPECT_EQ(v->LBL_POWER->text, "00");
  EXPECT_EQ(v->IMG_PLAYER->spriteName(), Avatar(stage.player_id));
  EXPECT_EQ(v->IMG_ENEMY->spriteName(), Avatar(stage.enemy_id));
  EXPECT_TRUE(v->IMG_PLAYER->gameObject()->activeSelf());
  EXPECT_FALSE(v->OBJ_ENEMY_UNKNOWN->activeSelf());
  EXPECT_EQ(v->SPR_MAP->spriteName(),
            "Avatars/" + ConfigDataManager::configBattleMap->GetRecord(stage.map_id)->image);

  GameManager* gm = GameManager::I();
  // The screen was opened directly, without a menu button that would have chosen the mode, so it
  // is set by hand.
  gm->gameMode = GameMode::CHALLENGES;
  v->BTN_FIGHT->Press();
  // Looked at before any frame has passed, so a curtain raised by the press itself would be
  // caught.
  EXPECT_FALSE(GlobalGUI::Existing()->AnyCurtainUp()) << "no curtain on the way to the pre-fight screen";
  ASSERT_TRUE(Reach<PrepareFightView>());
  Current<PrepareFightView>()->BTN_FIGHT->Press();
  // These are read straight after the press: the stage must already be in GameManager before the
  // scene changes.
  EXPECT_EQ(gm->player_id, stage.player_id);
  EXPECT_EQ(gm->npc_id, stage.enemy_id);
  EXPECT_EQ(gm->map_id, stage.map_id);
  EXPECT_EQ(gm->enemyAILv, stage.difficult);
  // Find gives a position below the size only once the record exists, so this waits up to 60 ticks
  // for the scene change.
  EXPECT_TRUE(TickUntil([this] { return Find("scene", "scene", "EmptyScene") < records.size(); }, 60));
}

TEST_F(ChallengesViewTest, AfterTheLastStageTheScreenShowsUnknownsAndFightOnlySaysItIsNotOpen) {
  const auto count = static_cast<std::int32_t>(Stages().records.size());
  // The valid numbers run from 0 to count - 1, so count is the first one past the end. It is
  // written before the screen opens, since the screen picks its stage from it; with 10 stages the
  // label would read STAGE: 11.
  DataManager::I()->saveData.challengesID() = count;
  ChallengesView* v = Open<ChallengesView>(ViewIndex::ChallengesView);
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->canPlayChallenges);
  EXPECT_EQ(v->LBL_STAGE_NUMBER->text, "STAGE: " + std::to_string(count + 1));
  EXPECT_EQ(v->LBL_STAGE_REWARD->text, "????");
  EXPECT_FALSE(v->IMG_PLAYER->gameObject()->activeSelf());
  EXPECT_FALSE(v->IMG_ENEMY->gameObject()->activeSelf());
  EXPECT_TRUE(v->OBJ_PLAYER_UNKNOWN->activeSelf());
  EXPECT_TRUE(v->OBJ_ENEMY_UNKNOWN->activeSelf());
  EXPECT_FALSE(v->SPR_MAP->gameObject()->activeSelf()) << "no stage was shown in this run";
  v->BTN_FIGHT->Press();
  Tick(5);
  EXPECT_EQ(TopMessage(), "This Challenges haven't open yet!!");
  // After five ticks the very same view is still current, so the press showed the message and led
  // nowhere.
  EXPECT_EQ(Current<ChallengesView>(), v);
}

TEST_F(ChallengesViewTest, BackDropsThePowerUpTakenBeforeTheFight) {
  ChallengesView* v = Open<ChallengesView>(ViewIndex::ChallengesView);
  ASSERT_NE(v, nullptr);
  v->BTN_FIGHT->Press();
  ASSERT_TRUE(Reach<PrepareFightView>());
  GameManager::I()->isUsedBoostItem = true;  // the video was watched on the pre-fight screen
  Current<PrepareFightView>()->BTN_BACK->Press();
  ASSERT_TRUE(Reach<ChallengesView>());
  EXPECT_TRUE(GameManager::I()->isUsedBoostItem) << "kept while the stage is still ahead";
  Current<ChallengesView>()->BTN_BACK->Press();
  // No tick lies between the press and this check, so the flag has to be dropped by the press
  // itself and not by a later screen.
  EXPECT_FALSE(GameManager::I()->isUsedBoostItem);
  EXPECT_TRUE(Reach<MenuView>()) << "back pressed before the screen had walked in still leaves";
}

TEST_F(ChallengesViewTest, TheMainMenusStoryButtonAndTheModeScreenLeadHere) {
  struct WayCase {
    const char* name;
    std::function<void()> go;
  };
  const WayCase cases[] = {
      {"story", [] { Current<MenuView>()->OnStory(); }},
      {"mode select",
       [this] {
         SelectModeView* modes = Open<SelectModeView>(ViewIndex::SelectModeView);
         // A failed assertion leaves only this lambda; the test goes on and then fails at Reach as
         // well.
         ASSERT_NE(modes, nullptr);
         modes->currentGameMode = GameMode::CHALLENGES;
         modes->OnGo();
       }},
  };
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so that CHALLENGES at the end must come from the way taken and not from
    // the case before.
    GameManager::I()->gameMode = GameMode::VERSUS;
    // The first case ends on the challenge screen, so every case returns to the main menu before
    // it starts.
    ASSERT_NE(Open<MenuView>(ViewIndex::MenuView), nullptr);
    c.go();
    EXPECT_TRUE(Reach<ChallengesView>());
    EXPECT_EQ(GameManager::I()->gameMode, GameMode::CHALLENGES);
  }
}

}  // namespace
