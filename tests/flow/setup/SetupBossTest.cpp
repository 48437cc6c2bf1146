// The boss screen's head: remaining HP out of the table HP with the damage of earlier attempts,
// and past the last boss question marks and a fight button that only says so.

#include <gtest/gtest.h>

#include "SetupTestKit.h"
#include "data/GameManager.h"
#include "flow/setup/BossView.h"

namespace {

// Writes a boss table and the saved boss progress, opens the boss screen and reads its labels and
// HP bar. Progress is a boss index plus the damage already dealt, and both must be in the save
// before the screen opens. An index inside the table gives numbers; one past its end gives the
// question marks.
class SetupBossTest : public SetupScreenTest {};

TEST_F(SetupBossTest, RemainingHpIsTheTableHpLessTheDamageAlreadyDealt) {
  struct HpCase {
    std::int32_t hp, damaged;
    const char* label;
    float fill;
  };
  // For the first case 1000 - 650 leaves 350, and 350 / 1000 fills 0.35 of the bar.
  const HpCase cases[] = {
      {1000, 650, "350/1000", 0.35f}, {1000, 0, "1000/1000", 1.0f}, {1800, 1350, "450/1800", 0.25f}};
  for (const HpCase& c : cases) {
    SCOPED_TRACE(c.label);
    UseBosses(3, c.hp);
    DataManager::I()->saveData.bossData() = {1, c.damaged};
    BossView* boss = Open<BossView>(ViewIndex::BossView);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->haveNextBoss);
    EXPECT_EQ(boss->LBL_BOSS_HP->text, c.label);
    EXPECT_FLOAT_EQ(boss->BOSS_HP->fillAmount, c.fill);
    EXPECT_EQ(boss->LBL_REWARD->text, "x200");
    Open<MenuView>(ViewIndex::MenuView);
  }
}

TEST_F(SetupBossTest, PastTheLastBossTheScreenShowsQuestionMarksAndTheFightButtonOnlySaysSo) {
  UseBosses(3, 1000);
  // Three bosses have indices 0 to 2, so 3 is the first index without a record.
  DataManager::I()->saveData.bossData() = {3, 0};
  GameManager* gm = GameManager::I();
  gm->gameMode = GameMode::BOSS;
  // A marker value: preparing a fight would overwrite it.
  gm->npc_id = -7;
  BossView* boss = Open<BossView>(ViewIndex::BossView);
  ASSERT_NE(boss, nullptr);
  EXPECT_FALSE(boss->haveNextBoss);
  EXPECT_EQ(boss->LBL_BOSS_HP->text, "????");
  EXPECT_EQ(boss->LBL_REWARD->text, "???");
  EXPECT_FLOAT_EQ(boss->BOSS_HP->fillAmount, 1.0f);

  // The second press must meet the same refusal, not a screen that moved on a step.
  for (int press = 0; press < 2; ++press) {
    boss->OnDone();
    EXPECT_EQ(TopMessage(), "This boss haven't open yet!!");
    DialogManager::Hide();
  }
  EXPECT_EQ(boss->currentStep, BossView::ChooseStep::CHOOSE_WARRIOR);
  EXPECT_EQ(boss->LBL_DESCRIPTION->text, "Choose your fighter");
  EXPECT_EQ(gm->npc_id, -7) << "no fight was prepared";
  // Gives a wrongly started scene change time to show.
  Tick(30);
  EXPECT_EQ(ActiveScene(), BuildIndex(SceneIndex::MainScene));
}

}  // namespace
