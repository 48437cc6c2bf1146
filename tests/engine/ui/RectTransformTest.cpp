/*
 * Checks how anchors, pivot, position and size turn into a widget's rect on the canvas and into
 * pixels in the window. The table test builds every layout under one canvas, draws a single frame
 * for a given window size, then compares each rect and its recorded draw with the table. The other
 * tests change a size, a parent or the canvas resolution and read the rect again, which has to
 * follow without an explicit layout call; the last one expects a logged error instead.
 */
#include <gtest/gtest.h>

#include "TestNames.h"
#include "UITestUtil.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// A rect's size is the anchor span plus sizeDelta, and its pivot lies at anchoredPosition from the
// anchors. For top-left the anchor point is (0, 720), so the pivot, here the widget's own top-left
// corner, lands at (16, 704), and 200x88 units to the right and down give {16, 616} to {216, 704}.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  CanvasRect expected;  // canvas space, y up
};

const LayoutCase kCases[] = {
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1280, 720}}},
    // Margins: 20 left, 30 bottom, 40 right, 50 top (sizeDelta -60,-80; centre shifted by (-10, -10)).
    {"stretch-margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-60, -80}, {{20, 30}, {1240, 670}}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}, {16, -16}, {200, 88}, {{16, 616}, {216, 704}}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {{1170, 10}, {1270, 60}}},
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, {{440, 260}, {840, 460}}},
    {"centre-pivot-corner",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {10, 20},
     {100, 100},
     {{650, 380}, {750, 480}}},
    {"top-strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {{0, 620}, {1280, 720}}},
};

// The scale is the smaller of width / 1280 and height / 720, and each margin is half of what
// remains. For 1920x1200 that is min(1.5, 1.67) = 1.5; the canvas fills 1080 of the 1200 rows,
// which leaves bars of 60.
struct Window {
  IntSize size;
  float scale;
  Vector2 offset;  // letterbox margin, output pixels
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its window
// size and not as raw bytes.
void PrintTo(const Window& c, std::ostream* os) {
  *os << c.size.width << "x" << c.size.height;
}

class LayoutTableTest : public UITest, public ::testing::WithParamInterface<Window> {};

TEST_P(LayoutTableTest, AnchorsAndPivotsPlaceWidgetsOnTheCanvasAndTheWindow) {
  const Window w = GetParam();
  Canvas* canvas = MakeCanvas("Canvas");
  for (const LayoutCase& c : kCases) {
    RectTransform* rt = CreateUIObject(c.name, T(canvas));
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    rt->gameObject()->AddComponent<Image>();
  }
  device.SetOutputSize(w.size);
  // The draw goes by the device's size, while Screen and Step go by output, so both are kept
  // equal.
  output = w.size;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(w.size), w.scale);
  DrawFrame();
  for (const LayoutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto* rt = static_cast<RectTransform*>(T(canvas)->Find(c.name));
    EXPECT_EQ(rt->rect(), c.expected);
    const DrawRecord* d = FindDraw(c.name);
    // A failed ASSERT leaves the test here, before d is dereferenced.
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->bounds.x, w.offset.x + w.scale * c.expected.min.x, 1e-3);
    // Canvas y points up and pixel y points down, so the top edge is measured from 720. In the
    // 1920x1200 window top-left starts at 60 + 1.5 * (720 - 704) = 84.
    EXPECT_NEAR(d->bounds.y, w.offset.y + w.scale * (720 - c.expected.max.y), 1e-3);
    EXPECT_NEAR(d->bounds.w, w.scale * c.expected.width(), 1e-3);
    EXPECT_NEAR(d->bounds.h, w.scale * c.expected.height(), 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTableTest,
                         ::testing::Values(Window{{1280, 720}, 1.0f, {0, 0}},
                                           Window{{1280, 800}, 1.0f, {0, 40}},   // 16:10, bars top and bottom
                                           Window{{1920, 1200}, 1.5f, {0, 60}},  // 16:10, scaled up
                                           Window{{1152, 720}, 0.9f, {0, 36}},   // 16:10, scaled down
                                           Window{{1920, 720}, 1.0f, {320, 0}}),  // wider: bars at the sides
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return testnames::TestName(info.param.size.width, "x", info.param.size.height);
                         });

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, ChildrenFollowTheirParentLazilyAndOnlyWhenSomethingChanged) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = Place(CreateUIObject("Panel", T(canvas)), {640, 360}, {400, 300});
  RectTransform* inner = CreateUIObject("Inner", panel);
  inner->SetAnchors({0, 0}, {1, 1});
  inner->SetOffsets({10, 10}, {-10, -10});
  EXPECT_EQ(inner->rect(), (CanvasRect{{450, 220}, {830, 500}}));

  // Taken after rect() has brought the layout up to date, so a later difference can only come from
  // the setters below.
  const auto version = inner->layoutVersion();
  panel->SetSizeDelta({400, 300});  // same value: nothing to redo
  inner->SetAnchors({0, 0}, {1, 1});
  EXPECT_EQ(inner->layoutVersion(), version);

  panel->SetSizeDelta({600, 300});
  // The panel now spans 340 to 940 around its centre at 640; the margins of 10 leave 350 to 930.
  EXPECT_EQ(inner->rect(), (CanvasRect{{350, 220}, {930, 500}}));
  EXPECT_NE(inner->layoutVersion(), version);

  // The computed pivot becomes the transform's position, so world points agree with the rect.
  EXPECT_NEAR(inner->position().x, 640, 1e-4);
  EXPECT_NEAR(inner->position().y, 360, 1e-4);
}

TEST_F(RectTransformTest, ReparentingAndCanvasResolutionChangesAreNoticed) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* left = Place(CreateUIObject("Left", T(canvas)), {200, 360}, {200, 200});
  RectTransform* right = Place(CreateUIObject("Right", T(canvas)), {1000, 360}, {200, 200});
  RectTransform* item = CreateUIObject("Item", left);
  item->SetAnchors({0, 0}, {1, 1});
  item->SetSizeDelta({0, 0});
  EXPECT_EQ(item->rect(), left->rect());
  item->SetParent(right, false);
  // The stretched item has no size of its own, so it moves from left's 100 to 300 on the x axis to
  // right's 900 to 1100.
  EXPECT_EQ(item->rect(), right->rect());

  RectTransform* fill = CreateUIObject("Fill", T(canvas));
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  canvas->SetReferenceResolution({1920, 1080});
  EXPECT_EQ(fill->rect(), (CanvasRect{{0, 0}, {1920, 1080}}));
  EXPECT_FLOAT_EQ(canvas->scaleFactor({1280, 720}), 2.0f / 3.0f);
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsAnchorsAndPivot) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* bar = CreateUIObject("Bar", T(canvas));
  bar->SetAnchors({0.25f, 1}, {0.75f, 1});  // half the canvas wide, along the top
  bar->SetPivot({0.5f, 1});
  bar->SetSizeDelta({0, 50});
  // The anchors span 320 to 960, which is 640 units, so a width of 800 needs a sizeDelta of 160,
  // shared evenly by the centred pivot: 240 to 1040. Vertically the span is zero and the pivot
  // holds the top edge at 720, so the bar grows down to 600.
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800);
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
  EXPECT_EQ(bar->anchorMin(), Vector2(0.25f, 1));
  EXPECT_EQ(bar->rect(), (CanvasRect{{240, 600}, {1040, 720}}));
}

TEST_F(RectTransformTest, UIComponentsOnAPlainTransformReportIt) {
  GameObject* go = GameObject::Create("Loose");
  go->AddComponent<Image>();
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "Loose' needs a RectTransform"));
  // The log is reached through static calls and outlives the test, so the expected error is
  // removed again.
  Log::Clear();
}

}  // namespace
