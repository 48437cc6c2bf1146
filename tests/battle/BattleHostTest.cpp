// The battle as its fighters' host: what the battle manager answers and does when a fighter asks,
// in the real battle scene built from the shipped content; and a HUD panel's texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Hub.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "battle/IngameGlobalSetting.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattlePause.h"
#include "flow/GameBoot.h"

namespace {

// Boots a complete battle for each test and checks what the battle manager answers or changes when
// it is called as the fighters' host. Set-up ticks the engine until the fight has started, then
// keeps the manager and the GUI, through which the tests drive the battle and read the effects
// back. Shared battle state is dropped after each test, so nothing carries over. The last test
// needs no battle: it wires one panel by hand and checks how it turns numbers into texts and a
// bar.
class BattleHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_boot::PrepareContent(VALDROME_CONTENT_DIR);
    MatchOptions match;
    // The settings test relies on this level: it expects the manager to hand out the bot settings
    // for 3.
    match.ai = 3;
    std::string error;
    ASSERT_TRUE(game_boot::BootBattle(engine, match, game_boot::Sheets::OnDemand, error)) << error;
    // At most 480 fixed steps, ending early once the fight starts. The bound keeps a battle that
    // never starts from hanging the run; the assertion below then fails the test.
    for (int frame = 0; frame < 60 * 8 && !InGameManager::I()->fightStarted(); ++frame)
      engine.Tick(game_boot::kFixedDt);
    manager = InGameManager::I();
    ASSERT_TRUE(manager->fightStarted());
    gui = InGameGUI::I();
  }
  void TearDown() override { game_boot::ForgetGameWide(); }

  engine::Engine engine;
  InGameManager* manager = nullptr;
  InGameGUI* gui = nullptr;
};

TEST_F(BattleHostTest, EachFighterIsHandedTheBattleAndItsOwnPanel) {
  ASSERT_NE(manager->playerP1, nullptr);
  ASSERT_NE(manager->npcP2, nullptr);
  EXPECT_EQ(&manager->playerP1->Battle(), static_cast<BattleHost*>(manager));
  EXPECT_EQ(&manager->npcP2->Battle(), static_cast<BattleHost*>(manager));
  EXPECT_EQ(manager->PlayerPanel(), static_cast<FighterPanel*>(gui->p1Hub.Get()));
  EXPECT_EQ(manager->BotPanel(), static_cast<FighterPanel*>(gui->p2Hub.Get()));

  // What a fighter shows lands on its own panel.
  BaseCharacter* bot = manager->npcP2;
  bot->SetHP(bot->maxHP / 4);
  // The fraction is dropped, not rounded: 37.9 reads as 37%.
  bot->SetKI(37.9f);
  EXPECT_EQ(gui->p2Hub->TXT_HP->text, std::to_string(bot->maxHP / 4) + "/" + std::to_string(bot->maxHP));
  EXPECT_EQ(gui->p2Hub->TXT_KI->text, "37%");
  EXPECT_NE(gui->p1Hub->TXT_KI->text, "37%");
}

TEST_F(BattleHostTest, TheMatchRecordAndTheBattleSettingsAnswerTheFighters) {
  GameManager* game = GameManager::I();
  const IngameGlobalSetting* settings = IngameGlobalSetting::I();
  EXPECT_EQ(manager->Mode(), game->gameMode);
  game->isUsedBoostItem = true;
  EXPECT_TRUE(manager->UsedBoostItem());
  // The win comes first and the loss second, so the second pass shows that a recorded result can
  // be overwritten, unlike the outcome held by EndFight.
  for (bool isWin : {true, false}) {
    manager->RecordResult(isWin);
    EXPECT_EQ(game->isWin, isWin);
  }
  // The bot's tuning of the match's level, the push profile of each type.
  EXPECT_EQ(&manager->GetBotSettingData(), &settings->GetBotSettingData(3));
  // Addresses are compared, so the manager must return the settings' own entry and not an equal
  // copy.
  for (PushType type : {PushType::NORMAL_HIT, PushType::STRONG_MOVE, PushType::COUNTER_MOVE})
    EXPECT_EQ(&manager->GetMoveData(type), &settings->GetMoveData(type));
  EXPECT_EQ(manager->LoadCharacterInfo("no such form"), nullptr);
}

TEST_F(BattleHostTest, APauseRequestHidesThePauseButtonThenPausesTheFight) {
  std::vector<std::string> order;
  // The button is sampled while the event is being raised, so each entry tells whether it was
  // already hidden or shown when subscribers heard of the change.
  const auto subscription = BattlePauseEvent().Subscribe([&](bool isPause) {
    order.push_back(std::string(isPause ? "pause" : "resume") +
                    (gui->pauseBtn->activeSelf() ? " shown" : " hidden"));
  });
  manager->RequestPause(true);
  EXPECT_TRUE(manager->npcP2->_isPause);
  manager->RequestPause(false);
  EXPECT_FALSE(manager->npcP2->_isPause);
  // The callback holds a reference to the local list, so it must be gone before the test returns.
  BattlePauseEvent().Unsubscribe(subscription);
  EXPECT_EQ(order, (std::vector<std::string>{"pause hidden", "resume shown"}));
}

TEST_F(BattleHostTest, TheEndOfTheFightIsReportedOnceAndAShakeWithoutACameraIsHarmless) {
  manager->EndFight(true);
  EXPECT_TRUE(manager->battleEnded());
  EXPECT_TRUE(manager->playerWon());
  EXPECT_FALSE(gui->pauseBtn->activeSelf());
  manager->EndFight(false);  // a later death does not turn the result around
  EXPECT_TRUE(manager->playerWon());
  manager->DefeatedOneLanded();
  EXPECT_TRUE(gui->startShowDeadOne);

  manager->ShakeCamera(true);
  manager->camControl = nullptr;
  manager->ShakeCamera(false);  // nothing to shake, nothing fails
}

// A fighter's panel on its own: the numbers it is told, as the player reads them.
TEST(HubTest, ShowsHpAsCurrentOverMaxWithABarAndKiAsAWholePercentage) {
  engine::Engine engine;
  engine::GameObject* panel = engine::GameObject::Create("P1");
  Hub* hub = panel->AddComponent<Hub>();
  auto widget = [panel](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, panel->transform());
    go->SetTransformType<engine::RectTransform>();
    return go;
  };
  hub->IMG_HP = widget("IMG_HP")->AddComponent<engine::Image>();
  hub->TXT_HP = widget("TXT_HP")->AddComponent<engine::Text>();
  hub->TXT_KI = widget("TXT_KI")->AddComponent<engine::Text>();

  struct HpCase {
    int hp, maxHp;
    const char* text;
    float fill;
  };
  // With a maximum of 0 the bar must read empty; a plain 0/0 float division would give NaN and
  // fail the comparison.
  for (const HpCase& c : {HpCase{830, 1000, "830/1000", 0.83f}, HpCase{0, 1000, "0/1000", 0.0f},
                          HpCase{800, 1500, "800/1500", 800.0f / 1500.0f}, HpCase{0, 0, "0/0", 0.0f}}) {
    hub->SetHp(c.hp, c.maxHp);
    EXPECT_EQ(hub->TXT_HP->text, c.text);
    EXPECT_FLOAT_EQ(hub->IMG_HP->fillAmount, c.fill);
  }
  struct KiCase {
    float ki;
    const char* text;
  };
  // Truncation goes toward zero, so 99.9 stays at 99%, and negative ki is shown as it is, not
  // clamped to 0.
  for (const KiCase& c :
       {KiCase{100, "100%"}, KiCase{37.9f, "37%"}, KiCase{99.9f, "99%"}, KiCase{-5, "-5%"}}) {
    hub->SetKi(c.ki);
    EXPECT_EQ(hub->TXT_KI->text, c.text);
  }
}

}  // namespace
