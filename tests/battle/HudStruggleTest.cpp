// A real beam struggle in the shipped battle scene: both fighters fire their ultimates at each
// other, the beams lock, the HUD's power bar comes up and waits for the screen tap, the struggle
// is traced with both powers and the winner, and the loser's owner takes the losing hit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/InGameGUI.h"
#include "battle/PowerBar.h"
#include "bot/Autopilot.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "fighters/PlayerControl.h"

namespace {

class HudStruggleTest : public ShippedBattleTest {
 protected:
  void SetUp() override {
    ShippedBattleTest::SetUp();
    game_boot::RegisterControls(kit);
    engine::TouchControls::SetCurrent(&kit);
    engine.onPumpInput.Subscribe([this] { kit.Update(); }, this);
  }
  void TearDown() override {
    engine.onPumpInput.UnsubscribeOwner(this);
    engine::TouchControls::SetCurrent(nullptr);
    ShippedBattleTest::TearDown();
  }

  // Both fighters face each other at one height; the player fires its ultimate and the bot
  // answers with its own as soon as the player's freeze lets it move, as the bot does in a fight.
  void BothFire() {
    player()->transform()->SetPosition({-260, 200, 0});
    bot()->transform()->SetPosition({260, 200, 0});
    for (BaseCharacter* fighter : {player(), bot()}) {
      fighter->SetKI(fighter->maxKI);
      ASSERT_TRUE(fighter->CanEnterState(StateID::ULTIMATE_KI_SKILL_STATE));
    }
    player()->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    Tick();
    for (int frame = 0; frame < 60 * 3 && bot()->_isPause; ++frame)
      Tick();
    ASSERT_FALSE(bot()->_isPause);
    bot()->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  }
  std::vector<engine::Json> Of(const std::string& event) const {
    std::vector<engine::Json> out;
    for (const engine::Json& r : records) {
      if (r.value("event", "") == event) out.push_back(r);
    }
    return out;
  }
  PowerBar* bar() const { return InGameGUI::I()->powerBar.Get(); }
  bool BarShown() const { return bar()->gameObject()->activeSelf(); }

  engine::TouchControls kit;
  engine::ProgrammableSource& taps = kit.AddSource<engine::ProgrammableSource>();
};

TEST_F(HudStruggleTest, TheTapOnTheBarDecidesTheStruggleAndTheLoserTakesTheLosingHit) {
  struct Case {
    const char* name;
    float sweepTime;  // a slow sweep tapped at once loses, a fast one tapped at the top wins
    int sweepFrames;  // frames of sweep before the tap
    bool playerWins;
  };
  const Case cases[] = {
      {"a tap as soon as the bar moves loses", 10.0f, 1, false},
      {"a full bar wins", 1.0f, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    records.clear();
    bar()->anim.sweepTime = c.sweepTime;
    bar()->anim.turnEase = 0;
    BothFire();
    if (HasFatalFailure()) return;
    for (int frame = 0; frame < 60 * 6 && !BarShown(); ++frame)
      Tick();
    ASSERT_TRUE(BarShown()) << "the beams never locked";
    Tick(c.sweepFrames);
    EXPECT_FALSE(bar()->IsDone());
    taps.Tap("SCREEN_TAB");
    Tick();
    ASSERT_TRUE(bar()->IsDone());
    const int power = bar()->GetPower();
    for (int frame = 0; frame < 120 && BarShown(); ++frame)
      Tick();
    EXPECT_FALSE(BarShown());

    const std::vector<engine::Json> struggles = Of("struggle");
    ASSERT_EQ(struggles.size(), 1u);
    const engine::Json& s = struggles[0];
    EXPECT_EQ(s.value("playerPower", -1), power);
    const int botPower = s.value("botPower", -1);
    EXPECT_GE(botPower, 600);
    EXPECT_LT(botPower, 1000);
    const BaseCharacter* winner = c.playerWins ? player() : bot();
    const BaseCharacter* loser = c.playerWins ? bot() : player();
    EXPECT_EQ(s.value("winner", ""), winner->gameObject()->name());
    EXPECT_EQ(s.value("fighter", ""), player()->gameObject()->name());

    // The loser's beam is pushed back into its owner, who takes the losing hit.
    bool lostHit = false;
    for (int frame = 0; frame < 60 * 8 && !lostHit; ++frame) {
      Tick();
      for (const engine::Json& hit : Of("hit")) {
        lostHit = lostHit || (hit.value("indexName", "") == "ULTIMATE_MOVE_LOSE" &&
                              hit.value("victim", "") == loser->gameObject()->name() &&
                              hit.value("attacker", "") == winner->gameObject()->name());
      }
    }
    EXPECT_TRUE(lostHit);
    for (int frame = 0; frame < 60 * 10 && (player()->currentStateID() != StateID::IDLE_STATE ||
                                            bot()->currentStateID() != StateID::IDLE_STATE);
         ++frame)
      Tick();
  }
}

TEST_F(HudStruggleTest, TheAutopilotTapsTheBarSoAStruggleItFightsIsDecided) {
  Autopilot pilot(taps, Autopilot::kMaxSkill, 7);
  engine.onPumpInput.Subscribe([&] { pilot.Drive(static_cast<PlayerControl*>(player())); }, &pilot);
  BothFire();
  int shownFor = 0;
  for (int frame = 0; frame < 60 * 10 && Of("struggle").empty(); ++frame) {
    Tick();
    shownFor += BarShown() ? 1 : 0;
  }
  engine.onPumpInput.UnsubscribeOwner(&pilot);
  ASSERT_EQ(Of("struggle").size(), 1u);
  // It watches the bar a while first, as a person would.
  EXPECT_GT(shownFor, 15);
  EXPECT_LT(shownFor, 60);
}

}  // namespace
