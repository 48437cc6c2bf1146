/*
 * Checks what the UI system hands to the render device: which widgets are drawn, in which order,
 * and with what colour, text placement and clip. Each test builds a small canvas tree, draws a
 * frame and reads the recorded draws back by tag or text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::uitest;
using ::testing::ElementsAre;

namespace {

class UIDrawTest : public UITest {};

TEST_F(UIDrawTest, CanvasesDrawBySortOrderThenCreationAndChildrenOverParents) {
  Canvas* dialogs = MakeCanvas("Dialogs", 10);
  Canvas* menu = MakeCanvas("Menu", 0);
  Canvas* toasts = MakeCanvas("Toasts", 10);  // same order as Dialogs, created later: on top of it
  // The toast is made before the other images but has to come out last, because the order of the
  // canvases counts and not that of their widgets.
  MakeImage(T(toasts), "toast", {640, 600}, {300, 60});
  Image* panel = MakeImage(T(dialogs), "panel", {640, 360}, {600, 400});
  MakeImage(panel->transform(), "title", {300, 350}, {400, 60});
  MakeImage(panel->transform(), "btn", {300, 100}, {160, 88});
  MakeImage(T(menu), "background", {640, 360}, {1280, 720});
  DrawFrame();
  EXPECT_THAT(DrawnTags(), ElementsAre("background", "panel", "title", "btn", "toast"));

  panel->transform()->GetChild(0)->SetAsLastSibling();  // title now after btn
  // -1 sorts below the menu's 0, so the whole dialog, children included, is drawn before the
  // background.
  dialogs->sortOrder = -1;                              // and the dialog canvas under the menu
  DrawFrame();
  EXPECT_THAT(DrawnTags(), ElementsAre("panel", "btn", "title", "background", "toast"));
}

TEST_F(UIDrawTest, InactiveDisabledAndFullyFadedWidgetsAreSkippedAndAlphaMultiplies) {
  Canvas* canvas = MakeCanvas("Canvas");
  MakeImage(T(canvas), "hidden", {100, 100}, {10, 10})->gameObject()->SetActive(false);
  MakeImage(T(canvas), "disabled", {100, 100}, {10, 10})->SetEnabled(false);
  Image* faded = MakeImage(T(canvas), "faded", {100, 100}, {10, 10});
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  // The child has no group of its own; its parent's alpha of 0 is enough to remove it.
  MakeImage(faded->transform(), "faded-child", {5, 5}, {10, 10});
  Image* half = MakeImage(T(canvas), "half", {300, 300}, {100, 100});
  half->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* quarter = MakeImage(half->transform(), "quarter", {50, 50}, {20, 20});
  quarter->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  quarter->color = Color{1, 0, 0, 0.8f};
  DrawFrame();
  EXPECT_THAT(DrawnTags(), ElementsAre("half", "quarter"));
  EXPECT_FLOAT_EQ(FindDraw("half")->color.a, 0.5f);
  // Nested groups multiply: 0.5 * 0.5 = 0.25, times the image's own alpha of 0.8 gives 0.2.
  EXPECT_FLOAT_EQ(FindDraw("quarter")->color.a, 0.8f * 0.25f);
}

TEST_F(UIDrawTest, TextIsAnchoredInItsRectAndScaledWithTheCanvas) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = Place(CreateUIObject("LBL_REWARD", T(canvas)), {640, 360}, {400, 100});
  auto* label = rt->gameObject()->AddComponent<Text>();
  label->text = "REWARD x3";
  label->fontSize = 32;
  label->bold = true;
  label->alignment = TextAnchor::LowerRight;
  // Only the device is resized, because DrawFrame passes nothing else to the UI system. 1920 /
  // 1280 gives the scale of 1.5 that turns font size 32 into 48.
  device.SetOutputSize({1920, 1080});
  DrawFrame();
  const DrawRecord* d = device.FindText("REWARD");
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->font.size, 48);
  EXPECT_TRUE(d->font.bold);
  EXPECT_EQ(d->align, TextAlign::Right);
  EXPECT_EQ(d->vertical, VerticalAlign::Bottom);
  EXPECT_NEAR(d->position.x, 840 * 1.5f, 1e-3);  // right edge
  // The rect spans y 310 to 410 with y up, so its bottom edge is 720 - 310 = 410 from the top.
  EXPECT_NEAR(d->position.y, 410 * 1.5f, 1e-3);  // bottom edge, y down
  EXPECT_NEAR(d->wrapWidth, 400 * 1.5f, 1e-3);
  // Measured in canvas units, wrapped at the rect's width.
  const Vector2 size = label->preferredSize();
  EXPECT_GT(size.x, 0);
  EXPECT_LE(size.x, 400);
}

TEST_F(UIDrawTest, ScrollViewportClipsItsContent) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* view = MakeImage(T(canvas), "viewport", {640, 360}, {400, 200});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  // The row is an ordinary child of the viewport, never passed to SetContent, and it fits inside.
  // The clip is recorded all the same, since it belongs to the viewport's children.
  MakeImage(view->transform(), "row", {200, 100}, {400, 50});
  MakeImage(T(canvas), "after", {100, 100}, {10, 10});
  DrawFrame();
  ASSERT_NE(FindDraw("row"), nullptr);
  // The viewport covers y 260 to 460 with y up, so its top edge is 720 - 460 = 260 pixels down.
  EXPECT_EQ(FindDraw("row")->clip, (IntRect{440, 260, 400, 200}));
  EXPECT_FALSE(FindDraw("viewport")->clip.has_value());
  EXPECT_FALSE(FindDraw("after")->clip.has_value());
  EXPECT_TRUE(scroll->viewport()->clipChildren());
}

}  // namespace
