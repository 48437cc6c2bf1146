// The beam struggle's power bar: its sweep, the one tap that freezes it, the power it reads, and
// when it does not listen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/PowerBar.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BattlePause.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HudPowerBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.RegisterButton("SCREEN_TAB");
    engine::TouchControls::SetCurrent(&kit);
    engine::GameObject* root = engine::GameObject::Create("POWER_BAR");
    root->SetTransformType<engine::RectTransform>();
    bar = root->AddComponent<PowerBar>();
    bar->IMG_BAR = Widget(root, "IMG_BAR")->AddComponent<engine::Image>();
    bar->LBL_SCORE = Widget(root, "LBL_SCORE")->AddComponent<engine::Text>();
    bar->LBL_RESULT = Widget(root, "LBL_RESULT")->AddComponent<engine::Text>();
    bar->marker = dynamic_cast<engine::RectTransform*>(Widget(root, "MARKER")->transform());
    bar->resultPlate = Widget(root, "RESULT");
    bar->anim.turnEase = 0;
    root->SetActive(false);
  }
  void TearDown() override { engine::TouchControls::SetCurrent(nullptr); }

  static engine::GameObject* Widget(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    go->SetTransformType<engine::RectTransform>();
    return go;
  }
  // One frame of `seconds`, with a tap on the screen first when `tap`.
  void Frame(float seconds, bool tap = false) {
    if (tap) taps.Tap("SCREEN_TAB");
    kit.Update();
    engine.Tick(seconds);
  }
  bool Shown() const { return bar->gameObject()->activeSelf(); }

  engine::Engine engine;
  engine::TouchControls kit;
  engine::ProgrammableSource& taps = kit.AddSource<engine::ProgrammableSource>();
  PowerBar* bar = nullptr;
};

TEST_F(HudPowerBarTest, TheTapFreezesTheFillAndThePowerIsItTimesAThousand) {
  struct Case {
    const char* name;
    float sweptFor;  // seconds of sweep before the tap (one way takes 1 s)
    int power;
  };
  const Case cases[] = {
      {"at once: an empty bar", 0.0f, 0},
      {"a quarter up", 0.25f, 250},
      {"six tenths up", 0.6f, 600},
      {"at the top: a full bar", 1.0f, 1000},
      {"on the way down at 0.6", 1.4f, 600},
      {"back at the bottom", 2.0f, 0},
      {"a round trip and a quarter", 2.25f, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->ActivePowerBar();
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(bar->IsDone());
    Frame(c.sweptFor);
    Frame(kFrame, true);
    EXPECT_TRUE(bar->IsDone());
    EXPECT_EQ(bar->GetPower(), c.power);
    // Frozen: the beams read the same power however long they take.
    Frame(0.37f);
    Frame(0.5f);
    EXPECT_EQ(bar->GetPower(), c.power);
    EXPECT_FLOAT_EQ(bar->marker->anchorMin().x, bar->IMG_BAR->fillAmount);
    bar->DisablePowerBar();
  }
}

TEST_F(HudPowerBarTest, TheSweepRunsUpAndDownUntilTheTap) {
  bar->anim.sweepTime = 1.0f;
  bar->anim.turnEase = 0.5f;
  bar->ActivePowerBar();
  std::vector<float> fills;
  for (int frame = 0; frame < 150; ++frame) {
    Frame(kFrame);
    fills.push_back(bar->fill());
  }
  // Up for one second, to the top, then down again; halfway up is half full.
  for (int frame = 1; frame < 60; ++frame)
    EXPECT_GT(fills[frame], fills[frame - 1]) << frame;
  EXPECT_NEAR(fills[29], 0.5f, 1e-3f);
  EXPECT_NEAR(fills[59], 1.0f, 1e-3f);
  for (int frame = 61; frame < 119; ++frame)
    EXPECT_LT(fills[frame], fills[frame - 1]) << frame;
  EXPECT_NEAR(fills[119], 0.0f, 1e-3f);
  EXPECT_GT(fills[149], fills[119]);

  // Easing lingers near the top (the last tenth lasts longer than a tenth of the way) but not
  // for long.
  int nearTop = 0;
  for (int frame = 0; frame < 120; ++frame)
    nearTop += fills[frame] >= 0.9f ? 1 : 0;
  EXPECT_GT(nearTop, 12);
  EXPECT_LT(nearTop, 24);

  Frame(kFrame, true);
  const float frozen = bar->fill();
  Frame(kFrame);
  Frame(0.4f);
  EXPECT_EQ(bar->fill(), frozen);
}

TEST_F(HudPowerBarTest, ATapBeforeTheBarHasMovedIsNotTakenForTheAnswer) {
  bar->ActivePowerBar();
  Frame(kFrame, true);
  EXPECT_FALSE(bar->IsDone());
  EXPECT_GT(bar->fill(), 0.0f);
  Frame(kFrame, true);
  EXPECT_TRUE(bar->IsDone());
}

TEST_F(HudPowerBarTest, AHiddenOrPausedBarIgnoresTaps) {
  // Hidden: the tap goes nowhere, and the next struggle starts afresh.
  Frame(kFrame, true);
  EXPECT_FALSE(bar->IsDone());
  bar->ActivePowerBar();
  Frame(0.3f);
  bar->DisablePowerBar();
  Frame(kFrame, true);
  EXPECT_FALSE(bar->IsDone());
  bar->ActivePowerBar();
  EXPECT_EQ(bar->fill(), 0.0f);
  EXPECT_FALSE(bar->IsDone());

  // Paused: neither the sweep nor a tap moves it; resumed, both do.
  Frame(0.3f);
  const float before = bar->fill();
  BattlePauseEvent().Invoke(true);
  Frame(0.2f, true);
  Frame(0.2f);
  EXPECT_FALSE(bar->IsDone());
  EXPECT_EQ(bar->fill(), before);
  BattlePauseEvent().Invoke(false);
  Frame(0.1f);
  EXPECT_GT(bar->fill(), before);
  Frame(kFrame, true);
  EXPECT_TRUE(bar->IsDone());
}

TEST_F(HudPowerBarTest, TheResultLabelsAreEmptiedWhenTheBarComesBack) {
  bar->ActivePowerBar();
  EXPECT_FALSE(bar->resultPlate->activeSelf());
  Frame(0.5f);
  Frame(kFrame, true);
  bar->SetResult("500 VS 750", "LOSE");
  EXPECT_TRUE(bar->resultPlate->activeSelf());
  EXPECT_EQ(bar->LBL_SCORE->text, "500 VS 750");
  EXPECT_EQ(bar->LBL_RESULT->text, "LOSE");
  EXPECT_EQ(bar->LBL_RESULT->color, bar->loseColor);
  bar->SetResult("800 VS 750", "WIN");
  EXPECT_EQ(bar->LBL_RESULT->color, bar->winColor);
  bar->DisablePowerBar();
  EXPECT_FALSE(Shown());
  bar->ActivePowerBar();
  EXPECT_EQ(bar->LBL_SCORE->text, "");
  EXPECT_EQ(bar->LBL_RESULT->text, "");
  EXPECT_FALSE(bar->resultPlate->activeSelf());
  EXPECT_FALSE(bar->IsDone());
}

}  // namespace
