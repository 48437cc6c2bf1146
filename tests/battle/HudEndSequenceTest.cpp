// The end of the fight on the shipped HUD: the controls put away, the camera on the defeated
// fighter until it has landed, on the winner 3 s later, the interstitial 2 s after that and the
// result view 1 s after that; the result view's rematch and quit.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ShippedBattleTest.h"
#include "battle/InGameGUI.h"
#include "battle/OrthographicCameraControl.h"
#include "battle/ResultView.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Writes down the end-of-fight framings it is asked for, with their game time.
class EndFramingProbe : public OrthographicCameraControl {
 public:
  struct Call {
    std::string who;
    double time;
  };
  std::vector<Call> calls;
  void ShowEndGameP1() override { calls.push_back({"P1", engine::Time::timeAsDouble()}); }
  void ShowEndGameP2() override { calls.push_back({"P2", engine::Time::timeAsDouble()}); }
};

// Watches the sequence from two sides: the probe takes the manager's camera slot and logs each
// framing as it is asked for, while the trace records give the endSequence steps. Both carry game
// time, so they can be compared directly.
class HudEndSequenceTest : public ShippedBattleTest {
 protected:
  void SetUp() override {
    ShippedBattleTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("END_FRAMING_PROBE");
    camera = go->AddComponent<EndFramingProbe>();
    camera->SetEnabled(false);  // only listens
    // Done after the base SetUp, which leaves a manager to patch, and before a fight ends;
    // framings asked of the old control would not reach the probe.
    InGameManager::I()->camControl = camera;
  }

  InGameGUI* gui() const { return InGameGUI::I(); }
  ResultView* view() const { return gui()->resultView.Get(); }
  bool ViewShown() const { return view() != nullptr && view()->gameObject()->activeSelf(); }
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const engine::Json& r : records) {
      if (r.value("event", "") == "endSequence") steps.push_back(r.value("step", ""));
    }
    return steps;
  }
  // The first record of a step counts. A step that never ran gives nullopt, so the tests assert on
  // the result before they dereference it.
  std::optional<double> StepTime(const std::string& step) const {
    for (const engine::Json& r : records) {
      if (r.value("event", "") == "endSequence" && r.value("step", "") == step) return r.value("time", 0.0);
    }
    return std::nullopt;
  }
  // Runs until the result view is up (at most `seconds`); the time it came up.
  std::optional<double> TickUntilResult(float seconds) {
    // The view is tested before each tick, so one already up costs no frame, and the time returned
    // is that of the frame it appeared in. Ten seconds allow 600 ticks.
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !ViewShown(); ++frame)
      Tick();
    return ViewShown() ? std::optional<double>(engine::Time::timeAsDouble()) : std::nullopt;
  }

  EndFramingProbe* camera = nullptr;
};

// A wait can only end on a frame, so it may run up to one frame over; the 1e-4 absorbs rounding. A
// 3 s wait passes between about 2.983 and 3.017 s.
constexpr double kFrameSlack = 1.0 / 60 + 1e-4;

TEST_F(HudEndSequenceTest, APlayerWinFramesTheBotUntilItLandsThenThePlayerThenShowsTheResult) {
  EXPECT_TRUE(gui()->battleControls->activeSelf());
  EXPECT_FALSE(ViewShown());
  InGameManager::I()->SetEnemyDead();
  // Nothing ticks between the death and the checks below, so the hidden controls and the first
  // framing must come from the SetEnemyDead call itself.
  const double death = engine::Time::timeAsDouble();
  EXPECT_FALSE(gui()->pauseBtn->activeSelf());
  EXPECT_FALSE(gui()->battleControls->activeSelf());
  ASSERT_EQ(camera->calls.size(), 1u);
  EXPECT_EQ(camera->calls[0].who, "P2");

  std::optional<double> landed;
  for (int frame = 0; frame < 60 * 5 && !landed; ++frame) {
    Tick();
    if (gui()->startShowDeadOne) landed = engine::Time::timeAsDouble();
  }
  ASSERT_TRUE(landed);
  EXPECT_GT(*landed, death);
  const std::optional<double> shown = TickUntilResult(10);
  ASSERT_TRUE(shown);

  ASSERT_EQ(camera->calls.size(), 2u);
  EXPECT_EQ(camera->calls[1].who, "P1");
  EXPECT_NEAR(camera->calls[1].time - *landed, 3.0, kFrameSlack);
  ASSERT_TRUE(StepTime("interstitial"));
  EXPECT_NEAR(*StepTime("interstitial") - camera->calls[1].time, 2.0, kFrameSlack);
  EXPECT_NEAR(*shown - *StepTime("interstitial"), 1.0, kFrameSlack);
  // Comparing the whole list also catches a repeated or extra step, which StepTime would miss
  // because it stops at the first match.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"framedLoser", "loserLanded", "framedWinner", "interstitial",
                                               "resultView"}));
  EXPECT_EQ(view()->LBL_TITLE->text, "YOU WIN");
  // The view covers the banner; the button stays away.
  EXPECT_FALSE(gui()->winImg->gameObject()->activeSelf());
  EXPECT_FALSE(gui()->pauseBtn->activeSelf());
}

TEST_F(HudEndSequenceTest, ABotWinWaitsForTheLandingHoweverLongItTakes) {
  // Ending the fight through the HUD alone kills nobody, so no landing is reported until the test
  // does it by hand.
  gui()->ActEndFight(false);
  gui()->ActEndFight(false);  // one sequence only
  // Twelve seconds is twice the 6 s that the waits add up to, so a sequence that did not hold for
  // the landing would have shown the view by now.
  Tick(60 * 12);
  ASSERT_EQ(camera->calls.size(), 1u);
  EXPECT_EQ(camera->calls[0].who, "P1");
  EXPECT_FALSE(ViewShown());
  EXPECT_EQ(Steps(), std::vector<std::string>{"framedLoser"});

  InGameManager::I()->DefeatedOneLanded();
  const double landed = engine::Time::timeAsDouble();
  const std::optional<double> shown = TickUntilResult(10);
  ASSERT_TRUE(shown);
  ASSERT_EQ(camera->calls.size(), 2u);
  EXPECT_EQ(camera->calls[1].who, "P2");
  EXPECT_NEAR(camera->calls[1].time - landed, 3.0, kFrameSlack);
  // 3 + 2 + 1 s from the landing. The slack is that of a single wait, so losing a whole frame at
  // each of the three steps, about 0.05 s, would fail.
  EXPECT_NEAR(*shown - landed, 6.0, kFrameSlack);
  EXPECT_EQ(view()->LBL_TITLE->text, "YOU LOSE");
}

TEST_F(HudEndSequenceTest, TheResultViewRematchesOrLeavesByButtonAndByKey) {
  engine::Input input;
  engine::Input::SetCurrent(&input);
  struct Case {
    const char* name;
    std::optional<engine::KeyCode> key;  // none: the button
    bool rematch;
  };
  const Case cases[] = {
      {"the REMATCH button", std::nullopt, true}, {"R", engine::KeyCode::R, true},
      {"Enter", engine::KeyCode::Enter, true},    {"the QUIT button", std::nullopt, false},
      {"Escape", engine::KeyCode::Escape, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case in a fresh battle: a rematch reloads it, and the quits leave it running.
    for (int frame = 0; frame < 60 * 8 && !InGameManager::I()->fightStarted(); ++frame)
      Tick();
    InGameManager* manager = InGameManager::I();
    ASSERT_TRUE(manager->fightStarted());
    // A reload replaces the manager, so each case fetches it anew; this Ref follows the old one
    // and reads null once it is destroyed.
    const engine::Ref<InGameManager> before(manager);
    int left = 0;
    // The counter's address doubles as the owner token. The quit cases unsubscribe with it while
    // their manager still lives, since the handler must not outlive this local.
    manager->onLeaveBattle.Subscribe([&left] { ++left; }, &left);
    view()->Show(true);
    Tick();
    if (c.key) {
      // Press and release fall in separate input frames with a tick between, so the view can see
      // the key down and the next case starts with it up.
      input.BeginFrame();
      input.OnKey(*c.key, true);
      Tick();
      input.BeginFrame();
      input.OnKey(*c.key, false);
    } else {
      (c.rematch ? view()->BTN_REMATCH : view()->BTN_QUIT)->Press();
    }
    Tick();
    if (c.rematch) {
      EXPECT_EQ(before.Get(), nullptr) << "the battle scene was not loaded again";
      EXPECT_EQ(left, 0);
    } else {
      ASSERT_NE(before.Get(), nullptr);
      EXPECT_TRUE(before->battleLeft());
      EXPECT_EQ(left, 1);
      before->onLeaveBattle.UnsubscribeOwner(&left);
      // Reloaded for the next case, as a rematch would.
      before->Rematch();
      Tick();
    }
  }
  // The input is a local, so the current pointer must be cleared before it goes out of scope.
  engine::Input::SetCurrent(nullptr);
}

// Before the opening: the ready and fight banners wait at scale 0, the end banners are hidden.
class HudBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_boot::PrepareContent(VALDROME_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(game_boot::BootBattle(engine, MatchOptions{}, game_boot::Sheets::OnDemand, error)) << error;
  }
  void TearDown() override { game_boot::ForgetGameWide(); }
  engine::Engine engine;
};

TEST_F(HudBannerTest, TheOpeningBannersWaitAtScaleZeroAndTheEndBannersHidden) {
  engine.Tick(game_boot::kFixedDt);
  InGameGUI* gui = InGameGUI::I();
  for (engine::Transform* banner : {gui->readyImg.Get(), gui->fightImg.Get()}) {
    ASSERT_NE(banner, nullptr);
    // The active flag cannot tell a waiting banner from a shown one; the zero scale is what keeps
    // it out of sight.
    EXPECT_TRUE(banner->gameObject()->activeSelf()) << banner->gameObject()->name();
    EXPECT_EQ(banner->localScale().x, 0.0f) << banner->gameObject()->name();
  }
  for (engine::Transform* banner : {gui->winImg.Get(), gui->loseImg.Get()}) {
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->gameObject()->activeSelf()) << banner->gameObject()->name();
  }
}

}  // namespace
