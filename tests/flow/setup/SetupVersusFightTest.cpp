// From the main menu through the versus screen into the fight, pressing the screen's own buttons:
// the battle is built with the warriors and the stage that were picked.

#include <gtest/gtest.h>

#include "SetupTestKit.h"
#include "battle/InGameManager.h"
#include "data/ConfigBattleMap.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "fighters/BaseCharacter.h"
#include "fighters/CharacterInfo.h"
#include "flow/setup/VersusView.h"

namespace {

class SetupVersusFightTest : public SetupScreenTest {};

TEST_F(SetupVersusFightTest, MenuToVersusToTheFightWithThePickedWarriorsAndStage) {
  GameManager::I()->gameMode = GameMode::VERSUS;
  VersusView* v = Open<VersusView>(ViewIndex::VersusView);
  ASSERT_NE(v, nullptr);
  // Positions in the shipped table: the third warrior against the second, on the fourth stage.
  const int p1 = 2;
  const int p2 = 1;
  const int map = 3;
  v->fighterList[p1]->BTN_CHOOSE->Press();
  v->BTN_DONE->Press();
  v->fighterList[p2]->BTN_CHOOSE->Press();
  v->BTN_DONE->Press();
  v->mapList[map]->BTN_CHOOSE->Press();
  EXPECT_EQ(v->LBL_DONE->text, "FIGHT!");
  v->BTN_DONE->Press();

  ASSERT_TRUE(TickUntil([] {
    const InGameManager* m = InGameManager::Existing();
    return m != nullptr && m->fightStarted();
  }));
  EXPECT_EQ(ActiveScene(), BuildIndex(SceneIndex::Battle));
  const ConfigWarriorRecord& player = ConfigDataManager::configWarrior->records[p1];
  const ConfigWarriorRecord& bot = ConfigDataManager::configWarrior->records[p2];
  const ConfigBattleMapRecord& stage = ConfigDataManager::configBattleMap->records[map];
  const GameManager* gm = GameManager::I();
  EXPECT_EQ(gm->player_id, player.id);
  EXPECT_EQ(gm->npc_id, bot.id);
  EXPECT_EQ(gm->map_id, stage.id);
  const InGameManager* battle = InGameManager::Existing();
  ASSERT_NE(battle->playerP1, nullptr);
  ASSERT_NE(battle->npcP2, nullptr);
  EXPECT_NE(battle->playerP1->levelPowerInfo->sourceFile.find(player.config_asset), std::string::npos);
  EXPECT_NE(battle->npcP2->levelPowerInfo->sourceFile.find(bot.config_asset), std::string::npos);
  const engine::GameObject* stageObject = engine::GameObject::FindWithTag("MAP");
  ASSERT_NE(stageObject, nullptr);
  EXPECT_NE(stageObject->name().find(stage.prefab), std::string::npos) << stageObject->name();
}

}  // namespace
