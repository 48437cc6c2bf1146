/*
 * Checks the easing curves alone, then plays tweens on a real engine at a fixed 1/60 s step. The
 * fixture tests start tweens on transforms or a plain float, advance time through Run, then read
 * back the animated value and, in most cases, how often the completion callback ran.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBack); ++e) {
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
  }
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InOutQuint, 0.25f), 16 * 0.25f * 0.25f * 0.25f * 0.25f * 0.25f, 1e-6);
  EXPECT_LT(Evaluate(Ease::InQuart, 0.5f), 0.5f);
  EXPECT_GT(Evaluate(Ease::OutQuart, 0.5f), 0.5f);
}

class TweenTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(kDt);
  }
  Engine engine;
};

TEST_F(TweenTest, ReachesTheEndValueExactlyAndCompletesOnce) {
  Transform* t = GameObject::Create("T")->transform();
  int completed = 0;
  Tween::DOScale(t, 2.0f, 0.3f).SetEase(Ease::InOutQuart).OnComplete([&] { ++completed; });
  // Nine frames are 0.15 s, half of the tween, so the scale must be strictly between 1 and 2. The
  // next 20 run past the end near frame 18.
  Run(9);
  EXPECT_GT(t->localScale().x, 1.0f);
  EXPECT_LT(t->localScale().x, 2.0f);
  Run(20);
  EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, KillStopsEveryTweenOnTheTargetWithoutCompleting) {
  Transform* t = GameObject::Create("T")->transform();
  Transform* other = GameObject::Create("O")->transform();
  int completed = 0;
  Tween::DOLocalMoveX(t, 100, 1).OnComplete([&] { ++completed; });
  Tween::DOScale(t, 3, 1).OnComplete([&] { ++completed; });
  Tween::DOScale(other, 3, 0.1f);
  Run(6);
  const float x = t->localPosition().x;
  // Counts the move and the scale on t; the tween on the other transform must survive.
  EXPECT_EQ(Tween::Kill(t), 2);
  Run(60);
  EXPECT_FLOAT_EQ(t->localPosition().x, x);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(other->localScale().x, 3);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  Transform* t = GameObject::Create("T")->transform();
  int completed = 0;
  Tween::DOLocalMoveY(t, 50, 1).OnComplete([&] { ++completed; });
  // No frame runs here, so the jump and the callback must both happen inside Kill.
  Tween::Kill(t, true);
  EXPECT_FLOAT_EQ(t->localPosition().y, 50);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  GameObject* go = GameObject::Create("T");
  int completed = 0;
  Tween::DOScale(go->transform(), 2, 0.2f).OnComplete([&] { ++completed; });
  Run(2);
  Object::Destroy(go);
  Run(30);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, GenericFloatTweenWithDelay) {
  float volume = 1.0f;
  Tween::To(nullptr, [&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear);
  // 29 frames (0.483 s) stay inside the delay. 16 more reach 0.75 s, halfway through the fade,
  // where one frame changes the value by about 0.033.
  Run(29);
  EXPECT_FLOAT_EQ(volume, 1.0f);
  Run(16);
  EXPECT_NEAR(volume, 0.5f, 0.05f);
  Run(30);
  EXPECT_FLOAT_EQ(volume, 0.0f);
}

}  // namespace
