/*
 * Checks where the vertical and grid layout groups put their children, using canvas rectangles
 * worked out by hand. Each test adds a group to the same 400×500 panel, creates children under it
 * and calls Layout. Property changes are followed by another Layout call before any rectangle is
 * read.
 */
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::uitest;

namespace {

class LayoutGroupTest : public UITest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Canvas");
    // A 400×500 panel with its bottom-left corner at (100, 100).
    panel = Place(CreateUIObject("panel", T(canvas)), {300, 350}, {400, 500});
  }
  RectTransform* Child(const std::string& name, Vector2 size) {
    return Place(CreateUIObject(name, panel), {0, 0}, size);
  }
  void Layout() { ui().UpdateLayout(output); }

  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithPaddingSpacingAndAlignment) {
  auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom, as the inner area below shows: 10 and 20 come off the
  // sides, 30 off the top and 40 off the bottom.
  v->padding = Padding{10, 20, 30, 40};
  v->spacing = 5;
  RectTransform* a = Child("a", {100, 50});
  RectTransform* b = Child("b", {200, 80});
  RectTransform* off = Child("off", {100, 100});
  // An inactive child must take no room. Counted, it would make the stack 105 taller, its height
  // plus one spacing.
  off->gameObject()->SetActive(false);

  struct Case {
    TextAnchor alignment;
    bool controlWidth;
    CanvasRect a, b;
  };
  // Inner area: x 110..480, y 140..570 (370 × 430); the stack is 50 + 5 + 80 = 135 tall.
  const Case cases[] = {
      {TextAnchor::UpperLeft, false, {{110, 520}, {210, 570}}, {{110, 435}, {310, 515}}},
      {TextAnchor::UpperRight, false, {{380, 520}, {480, 570}}, {{280, 435}, {480, 515}}},
      {TextAnchor::MiddleCenter, false, {{245, 372.5f}, {345, 422.5f}}, {{195, 287.5f}, {395, 367.5f}}},
      {TextAnchor::LowerLeft, true, {{110, 225}, {480, 275}}, {{110, 140}, {480, 220}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextAnchorName(c.alignment));
    v->childAlignment = c.alignment;
    v->childControlWidth = c.controlWidth;
    // A pass with childControlWidth on overwrites the widths, so both sizes are restored to keep
    // the cases independent of their order.
    a->SetSizeDelta({100, 50});
    b->SetSizeDelta({200, 80});
    Layout();
    EXPECT_EQ(a->rect(), c.a);
    EXPECT_EQ(b->rect(), c.b);
  }
}

TEST_F(LayoutGroupTest, FitContentHeightAndFrozen) {
  auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = Padding{0, 0, 10, 10};
  v->spacing = 10;
  v->fitContentHeight = true;
  Child("a", {100, 100});
  Child("b", {100, 100});
  Layout();
  EXPECT_FLOAT_EQ(panel->rect().height(), 10 + 100 + 10 + 100 + 10);

  RectTransform* c = Child("c", {100, 100});
  v->frozen = true;
  c->SetAnchoredPosition({5, 5});
  Layout();
  EXPECT_FLOAT_EQ(panel->rect().height(), 230);  // frozen: the new child is left alone
  EXPECT_EQ(c->anchoredPosition(), Vector2(5, 5));
  v->frozen = false;
  Layout();
  EXPECT_FLOAT_EQ(panel->rect().height(), 340);
  // Two rows of 100 plus spacing 10 lie above c, hence 220 below the top padding. The position is
  // taken relative to the panel because its height has just changed.
  EXPECT_FLOAT_EQ(c->rect().max.y, panel->rect().max.y - 10 - 220);
}

TEST_F(LayoutGroupTest, GridFillsRowsWithFlexibleOrFixedColumns) {
  auto* g = panel->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 120};
  g->spacing = {20, 10};
  g->padding = Padding{10, 10, 10, 10};
  std::vector<RectTransform*> cells;
  // The children start at 1×1, so the 100×120 rectangles expected below can only come from
  // cellSize.
  for (int i = 0; i < 5; ++i)
    cells.push_back(Child("cell" + std::to_string(i), {1, 1}));

  Layout();
  // 380 inner width fits three 100-wide cells with 20 between them.
  EXPECT_EQ(g->ColumnCount(5), 3);
  EXPECT_EQ(cells[0]->rect(), (CanvasRect{{110, 470}, {210, 590}}));
  EXPECT_EQ(cells[2]->rect(), (CanvasRect{{350, 470}, {450, 590}}));
  EXPECT_EQ(cells[3]->rect(), (CanvasRect{{110, 340}, {210, 460}}));

  g->constraintCount = 2;
  g->childAlignment = TextAnchor::UpperCenter;  // 220-wide block centred in the 380 inner width
  Layout();
  EXPECT_EQ(cells[1]->rect(), (CanvasRect{{310, 470}, {410, 590}}));
  // The fifth cell sits alone in the third row but keeps the block's left column: x = 110 + (380 -
  // 220) / 2 = 190. Its top is 590 - 2 * (120 + 10) = 330.
  EXPECT_EQ(cells[4]->rect(), (CanvasRect{{190, 210}, {290, 330}}));
}

}  // namespace
