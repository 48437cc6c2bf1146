// The battle HUD as shipped in the battle scene: the panels' numbers, the power bar handed to the
// beams and laid out clear of the touch controls, the banners waiting for the opening, the pause
// button and the stand-in pause screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/Hub.h"
#include "battle/InGameGUI.h"
#include "battle/PauseOverlay.h"
#include "battle/PowerBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"

namespace {

class HudSceneTest : public ShippedBattleTest {
 protected:
  InGameGUI* gui() const { return InGameGUI::I(); }
  bool PauseShown() const { return gui()->pauseBtn->activeSelf(); }
};

TEST_F(HudSceneTest, BothPanelsShowHpAsCurrentOverMaxAndKiAsAWholePercentage) {
  struct Case {
    int hp, maxHp;
    const char* text;
    float fill;
  };
  // The fill is current over max, so 300 of 1200 gives 0.25; the first two rows pin the empty and
  // the full bar.
  const Case cases[] = {
      {0, 1200, "0/1200", 0.0f}, {1200, 1200, "1200/1200", 1.0f}, {300, 1200, "300/1200", 0.25f}};
  for (Hub* hub : {gui()->p1Hub.Get(), gui()->p2Hub.Get()}) {
    ASSERT_NE(hub, nullptr);
    for (const Case& c : cases) {
      hub->SetHp(c.hp, c.maxHp);
      EXPECT_EQ(hub->TXT_HP->text, c.text);
      EXPECT_FLOAT_EQ(hub->IMG_HP->fillAmount, c.fill);
    }
    // The fraction is cut off, not rounded: 99.9 must not read as 100% before the bar is really
    // full.
    hub->SetKi(99.9f);
    EXPECT_EQ(hub->TXT_KI->text, "99%");
  }
}

TEST_F(HudSceneTest, TheBeamsAreHandedTheHiddenPowerBarPlacedClearOfTheControls) {
  PowerBar* bar = gui()->powerBar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(InGameManager::I()->PowerBar(), static_cast<BeamPowerBar*>(bar));
  EXPECT_FALSE(bar->gameObject()->activeSelf());

  // The bar is brought up and ticked once before its parts are measured, so the rectangles are
  // those of a bar in use.
  bar->ActivePowerBar();
  Tick();
  std::vector<engine::RectTransform*> parts;
  bar->gameObject()->GetComponentsInChildren(parts, true);
  std::vector<engine::TouchButton*> buttons;
  gui()->battleControls->GetComponentsInChildren(buttons, true);
  // Guards the loops below, which would pass without checking anything if no buttons were found.
  ASSERT_GT(buttons.size(), 5u);
  const engine::CanvasRect screen{{0, 0}, {1280, 720}};
  for (engine::RectTransform* part : parts) {
    const engine::CanvasRect r = part->rect();
    SCOPED_TRACE(part->gameObject()->name());
    EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max));
    // The lower half, between the stick and the buttons.
    EXPECT_LT(r.max.y, 360.0f);
    for (engine::TouchButton* button : buttons) {
      // This is the control whose tap freezes the bar, so the bar may lie over it.
      if (button->control == "SCREEN_TAB") continue;
      const engine::CanvasRect b = dynamic_cast<engine::RectTransform*>(button->transform())->rect();
      const engine::CanvasRect overlap = engine::Intersect(r, b);
      // Rectangles that only share an edge are allowed: a part ending at x = 400 beside a button
      // starting there overlaps by a width of 0.
      EXPECT_TRUE(overlap.width() <= 0 || overlap.height() <= 0) << "over " << button->control;
    }
  }
  bar->DisablePowerBar();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(HudSceneTest, ThePauseButtonHidesWhileAFighterFreezesTheBattleAndForGoodAtTheEnd) {
  EXPECT_TRUE(PauseShown());
  player()->transform()->SetPosition({-250, 200, 0});
  bot()->transform()->SetPosition({150, 200, 0});
  // The ultimate is paid from a full gauge, and entering it freezes the opponent, which the test
  // reads from the bot's _isPause.
  player()->SetKI(player()->maxKI);
  player()->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  Tick(10);
  ASSERT_TRUE(bot()->_isPause);
  EXPECT_FALSE(PauseShown());
  // The wait follows the freeze itself rather than a fixed length; 180 frames bound it, and the
  // assertion after the loop tells a lifted freeze from a timeout.
  for (int frame = 0; frame < 60 * 3 && bot()->_isPause; ++frame)
    Tick();
  ASSERT_FALSE(bot()->_isPause);
  EXPECT_TRUE(PauseShown());
  // Leaves the first ultimate four seconds to play out before the player is sent into the next
  // one.
  Tick(60 * 4);

  // The fight ends in the middle of a freeze: the freeze's end does not bring the button back.
  player()->SetKI(player()->maxKI);
  player()->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  Tick(10);
  ASSERT_TRUE(bot()->_isPause);
  InGameManager::I()->SetEnemyDead();
  EXPECT_FALSE(PauseShown());
  for (int frame = 0; frame < 60 * 3 && bot()->_isPause; ++frame)
    Tick();
  EXPECT_FALSE(bot()->_isPause);
  EXPECT_FALSE(PauseShown());
  // Even a direct request to show the button is refused once the fight has ended, so a late caller
  // cannot bring it back.
  gui()->ActivePause(true);
  EXPECT_FALSE(PauseShown());
}

TEST_F(HudSceneTest, ThePauseButtonPausesTheBattleUntilTheOverlayIsTapped) {
  PauseOverlay* overlay = gui()->pauseView.Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  gui()->pauseBtn->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  EXPECT_TRUE(bot()->_isPause);
  EXPECT_TRUE(player()->_isPause);
  EXPECT_FALSE(PauseShown());
  // Half a second of ticks shows that the pause does not run out by itself; only the press on the
  // overlay, which is itself a button, lifts it.
  Tick(30);
  EXPECT_TRUE(bot()->_isPause);

  overlay->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  EXPECT_FALSE(bot()->_isPause);
  EXPECT_FALSE(player()->_isPause);
  EXPECT_TRUE(PauseShown());
}

}  // namespace
