#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// A 400×300 viewport at the canvas centre holding ten 100-unit rows (content 1000 high, range 700).
class ScrollRectTest : public UITest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Canvas");
    Image* view = MakeImage(T(canvas), "viewport", {640, 360}, {400, 300});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = CreateUIObject("content", view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->fitContentHeight = true;
    for (int i = 0; i < 10; ++i)
      MakeButton(content, "BTN_ROW" + std::to_string(i), {0, 0}, {400, 100});
    scroll->SetContent(content);
    ui().UpdateLayout(output);
  }
  Vector2 At(Vector2 canvasPoint) { return Screen(canvas, canvasPoint); }

  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, PositionIsNormalisedAndClampedAtBothEnds) {
  EXPECT_FLOAT_EQ(content->rect().height(), 1000);
  EXPECT_FLOAT_EQ(scroll->scrollRange(), 700);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // starts at the top

  struct Case {
    float scrollBy, expectedPosition;
  };
  const Case cases[] = {{-50, 1}, {350, 0.5f}, {10000, 0}, {-175, 0.25f}, {-1e6f, 1}};
  for (const Case& c : cases) {
    scroll->ScrollBy(c.scrollBy);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expectedPosition, 1e-5) << c.scrollBy;
  }
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->rect().min.y, scroll->viewport()->rect().min.y);  // bottom edges meet
  scroll->SetVerticalNormalizedPosition(7);
  EXPECT_FLOAT_EQ(content->rect().max.y, scroll->viewport()->rect().max.y);
}

TEST_F(ScrollRectTest, TheWheelScrollsByItsSensitivityWithinTheEnds) {
  input.OnMouseMove(At({640, 360}).x, At({640, 360}).y);
  scroll->scrollSensitivity = 50;
  input.OnMouseWheel(0, -3);  // towards the user: further down the list
  Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 150.0f / 700, 1e-5);
  input.OnMouseWheel(0, 10);
  Step();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  // Outside the viewport the wheel does nothing.
  input.OnMouseMove(10, 10);
  input.OnMouseWheel(0, -3);
  Step();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndClippedRowsCannotBeHit) {
  // Row 3 starts below the viewport (rows 0-2 fill its 300 units): tapping where it would be hits nothing.
  Tap(1, At({640, 360 - 150 - 50}));
  EXPECT_TRUE(clicks.empty());

  // Drag the list up by 200 units (the threshold is passed at the first move).
  Down(1, At({640, 300}));
  Step();
  Move(1, At({640, 400}));
  Step();
  Move(1, At({640, 500}));
  Up(1, At({640, 500}));
  Step();
  EXPECT_TRUE(clicks.empty());  // the drag took the press from the row
  EXPECT_NEAR(1 - scroll->verticalNormalizedPosition(), 200.0f / 700, 1e-4);
  scroll->StopMovement();

  // Now rows 2-4 are visible; the top one is row 2.
  Tap(1, At({640, 360 + 150 - 50}));
  EXPECT_EQ(clicks, std::vector<std::string>{"BTN_ROW2"});
}

TEST_F(ScrollRectTest, InertiaGlidesAfterADragAndStopsAtTheEnd) {
  Down(1, At({640, 300}));
  Step();
  for (int i = 1; i <= 3; ++i) {
    engine.Tick(1.0f / 60);
    Move(1, At({640, 300.0f + 40.0f * static_cast<float>(i)}));
    Step();
  }
  Up(1, At({640, 420}));
  Step();
  const float released = scroll->verticalNormalizedPosition();
  EXPECT_GT(scroll->velocity(), 0);
  engine.Tick(1.0f / 60);
  EXPECT_LT(scroll->verticalNormalizedPosition(), released);  // still moving down the list
  for (int i = 0; i < 600; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(scroll->velocity(), 0);
  EXPECT_GE(scroll->verticalNormalizedPosition(), 0);
}

}  // namespace
