/*
 * Runs UI tweens on the engine's clock and checks that position, fade and fill reach their end
 * values, that the completion callback runs once, and that destroying a widget ends its tween.
 */
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"

using namespace engine;
using namespace engine::uitest;

namespace {

class UITweenTest : public UITest {
 protected:
  // Adding 0.5 rounds to the nearest frame, since the cast alone cuts off: 0.25 s gives 15 frames
  // and 0.3 s gives 18.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
      engine.Tick(1.0f / 60);
  }
};

TEST_F(UITweenTest, SlideAndFadeReachTheirEndsAndStopWithTheWidget) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* panel = MakeImage(T(canvas), "panel", {640, -200}, {400, 300});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0;
  auto* rt = panel->rectTransform();
  int done = 0;
  Tween::DOAnchorPosY(rt, 360, 0.25f).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
  Tween::DOAnchorPosX(rt, 600, 0.25f);
  Tween::DOFade(group, 1, 0.5f);
  Tween::DOFillAmount(panel, 0.25f, 0.5f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 360);
  // Both position tweens run on the same widget, so neither may overwrite the other's axis.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 600);
  EXPECT_EQ(rt->rect().center(), Vector2(600, 360));
  // The fade takes 0.5 s and is only halfway here; the next run brings the total to 33 frames, or
  // 0.55 s.
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 1);
  EXPECT_EQ(done, 1);
  Run(0.3f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(panel->fillAmount, 0.25f);

  Tween::DOFade(panel, 0, 1);
  Object::Destroy(panel->gameObject());
  Run(1);  // the tween ends quietly with its widget
  EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

}  // namespace
