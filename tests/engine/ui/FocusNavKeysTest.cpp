// Keys and pads on a small screen: WASD, d-pad and stick steps over a grid with a hidden and a
// disabled button, Enter / J / pad A pressing the focused one, and the back key pressing the top
// screen's back button once per press. A list scrolls to keep the focus in view.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "UITestUtil.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::uitest;
using ::testing::ElementsAre;

namespace {

// Canvas units, y up:
//   B00 (400,500)  B01 (600,500)  B02 (800,500) not interactable
//   B10 (400,350)  B11 (600,350) hidden  B12 (800,350)
//   B20 (400,200)  B21 (600,200)  B22 (800,200)
//                                       BTN_BACK (1100, 80)
class FocusNavGridTest : public UITest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Screen");
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        const std::string name = "B" + std::to_string(r) + std::to_string(c);
        MakeButton(T(canvas), name, {400.0f + 200.0f * c, 500.0f - 150.0f * r}, {120, 80});
      }
    }
    Find("B02")->SetInteractable(false);
    Find("B11")->gameObject()->SetActive(false);
    back = MakeButton(T(canvas), "BTN_BACK", {1100, 80});
    canvas->backButton = back;
  }
  Button* Find(const std::string& name) {
    return T(canvas)->Find(name)->gameObject()->GetComponent<Button>();
  }
  std::string Focused() { return ui().focused() != nullptr ? ui().focused()->gameObject()->name() : "none"; }
  void Pad(GamepadButton button) {
    input.OnGamepadButton(0, button, true);
    input.OnGamepadButton(0, button, false);
  }

  Canvas* canvas = nullptr;
  Button* back = nullptr;
};

TEST_F(FocusNavGridTest, EachDirectionStepsToTheNearestUsableButton) {
  enum class Via { Letter, Arrow, DPad, Stick };
  struct Case {
    const char* from;
    Via via;
    char direction;  // U D L R
    const char* expected;
  };
  // Expected by hand from the layout: the nearest button within 45 degrees, sideways distance
  // counting double; hidden B11 and disabled B02 are never reached.
  const Case cases[] = {
      {"B00", Via::Letter, 'R', "B01"},      {"B01", Via::Arrow, 'R', "B12"},  // over the disabled B02
      {"B01", Via::DPad, 'D', "B21"},                                          // past the hidden B11
      {"B10", Via::Stick, 'R', "B12"},                                         // past the hidden B11
      {"B21", Via::Letter, 'U', "B01"},      {"B22", Via::Arrow, 'L', "B21"},
      {"B12", Via::DPad, 'U', "B01"},   // nothing usable straight above: the nearest upwards
      {"B20", Via::Stick, 'L', "B20"},  // edge: stays
      {"B00", Via::Letter, 'U', "B00"},      {"B00", Via::Letter, 'L', "B00"},
      {"B22", Via::Letter, 'D', "BTN_BACK"}, {"B10", Via::Letter, 'D', "B20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.direction);
    Find(c.from)->Select();
    const Vector2 d = c.direction == 'U'   ? Vector2{0, 1}
                      : c.direction == 'D' ? Vector2{0, -1}
                      : c.direction == 'L' ? Vector2{-1, 0}
                                           : Vector2{1, 0};
    switch (c.via) {
      case Via::Letter:
        Key(d.y > 0 ? KeyCode::W : d.y < 0 ? KeyCode::S : d.x < 0 ? KeyCode::A : KeyCode::D);
        break;
      case Via::Arrow:
        Key(d.y > 0   ? KeyCode::UpArrow
            : d.y < 0 ? KeyCode::DownArrow
            : d.x < 0 ? KeyCode::LeftArrow
                      : KeyCode::RightArrow);
        break;
      case Via::DPad:
        Pad(d.y > 0   ? GamepadButton::DPadUp
            : d.y < 0 ? GamepadButton::DPadDown
            : d.x < 0 ? GamepadButton::DPadLeft
                      : GamepadButton::DPadRight);
        break;
      case Via::Stick:
        input.OnGamepadAxis(0, GamepadAxis::LeftX, d.x);
        input.OnGamepadAxis(0, GamepadAxis::LeftY, d.y);
        break;
    }
    Step();
    if (c.via == Via::Stick) {  // let go, so the next stick step is a new one
      input.OnGamepadAxis(0, GamepadAxis::LeftX, 0);
      input.OnGamepadAxis(0, GamepadAxis::LeftY, 0);
      Step();
    }
    EXPECT_EQ(Focused(), c.expected);
    EXPECT_TRUE(ui().focusVisible());
  }
}

TEST_F(FocusNavGridTest, EnterJAndPadAPressTheFocusedButton) {
  Find("B21")->Select();
  Key(KeyCode::Enter);
  Step();
  Key(KeyCode::J);
  Step();
  Pad(GamepadButton::A);
  Step();
  EXPECT_THAT(clicks, ElementsAre("B21", "B21", "B21"));
}

TEST_F(FocusNavGridTest, BackPressesTheBackButtonOncePerPressAndNotUnderACoveringScreen) {
  input.OnKey(KeyCode::Escape, true);
  for (int frame = 0; frame < 5; ++frame)
    Step();  // held: one press
  input.OnKey(KeyCode::Escape, false);
  Step();
  Pad(GamepadButton::B);
  Step();
  input.OnBack();
  Step();
  EXPECT_THAT(clicks, ElementsAre("BTN_BACK", "BTN_BACK", "BTN_BACK"));
  EXPECT_FALSE(ui().focusVisible());
  // The first move shows the focus on the screen's top-left button.
  Key(KeyCode::S);
  Step();
  EXPECT_EQ(Focused(), "B00");
  EXPECT_TRUE(ui().focusVisible());

  // A dialog over the screen with buttons of its own and no back button answers back itself.
  Canvas* dialog = MakeCanvas("Dialog", 10);
  Image* blocker = MakeImage(T(dialog), "blocker", {640, 360}, {1280, 720});
  MakeButton(blocker->transform(), "BTN_OK", {640, 100});
  Key(KeyCode::Escape);
  Step();
  EXPECT_EQ(Focused(), "BTN_OK");
  EXPECT_EQ(clicks.size(), 3u);

  // Back under the screen again, focus returns where it was.
  dialog->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(Focused(), "B00");
}

TEST_F(FocusNavGridTest, APointerPressLeavesTheKeysUntilTheNextMove) {
  Find("B10")->Select();
  Tap(1, Screen(canvas, {600, 200}));  // B21
  EXPECT_FALSE(ui().focusVisible());
  Key(KeyCode::J);
  Step();
  EXPECT_THAT(clicks, ElementsAre("B21"));  // the old focus is not pressed
  Key(KeyCode::S);
  Step();
  EXPECT_EQ(Focused(), "B10");  // only shown
  EXPECT_TRUE(ui().focusVisible());
}

// Six rows of 100 in a viewport 300 high: stepping down scrolls the list so the focus stays in view.
class FocusNavScrollTest : public UITest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Canvas");
    Image* view = MakeImage(T(canvas), "viewport", {640, 360}, {400, 300});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = CreateUIObject("content", view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->fitContentHeight = true;
    for (int i = 0; i < 6; ++i)
      rows.push_back(MakeButton(content, "ROW" + std::to_string(i), {0, 0}, {400, 100}));
    scroll->SetContent(content);
    ui().UpdateLayout(output);
  }
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Button*> rows;
};

TEST_F(FocusNavScrollTest, SteppingPastTheViewScrollsTheFocusIntoIt) {
  rows[0]->Select();
  const CanvasRect view = scroll->viewport()->rect();
  for (int i = 1; i < 6; ++i) {
    SCOPED_TRACE(i);
    Key(KeyCode::DownArrow);
    Step();
    ui().UpdateLayout(output);
    ASSERT_EQ(ui().focused(), rows[static_cast<std::size_t>(i)]);
    const CanvasRect row = rows[static_cast<std::size_t>(i)]->rectTransform()->rect();
    EXPECT_GE(row.min.y, view.min.y - 0.5f);
    EXPECT_LE(row.max.y, view.max.y + 0.5f);
  }
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);  // at the bottom
  for (int i = 4; i >= 0; --i) {
    Key(KeyCode::UpArrow);
    Step();
  }
  ui().UpdateLayout(output);
  EXPECT_EQ(ui().focused(), rows[0]);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

}  // namespace
