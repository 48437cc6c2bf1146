#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::uitest;
using ::testing::ElementsAre;

namespace {

// A menu laid out as
//   BTN_PLAY    BTN_SHOP
//   BTN_TEAM    BTN_QUIT
//        BTN_WIDE (offset to the right)
class FocusNavigationTest : public UITest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Menu");
    play = MakeButton(T(canvas), "BTN_PLAY", {400, 500});
    shop = MakeButton(T(canvas), "BTN_SHOP", {800, 500});
    team = MakeButton(T(canvas), "BTN_TEAM", {400, 350});
    quit = MakeButton(T(canvas), "BTN_QUIT", {800, 350});
    wide = MakeButton(T(canvas), "BTN_WIDE", {700, 200}, {300, 88});
  }
  Selectable* Focused() { return ui().focused(); }

  Canvas* canvas = nullptr;
  Button *play = nullptr, *shop = nullptr, *team = nullptr, *quit = nullptr, *wide = nullptr;
};

TEST_F(FocusNavigationTest, ArrowsAndDPadMoveToTheNearestButtonInThatDirection) {
  struct StepCase {
    const char* name;
    KeyCode key;
    GamepadButton pad;  // used when key is None
    const char* expected;
  };
  const StepCase steps[] = {
      {"first press picks the top-left button", KeyCode::DownArrow, GamepadButton::Count, "BTN_PLAY"},
      {"right", KeyCode::RightArrow, GamepadButton::Count, "BTN_SHOP"},
      {"down", KeyCode::DownArrow, GamepadButton::Count, "BTN_QUIT"},
      {"down again reaches the offset wide button", KeyCode::DownArrow, GamepadButton::Count, "BTN_WIDE"},
      {"down at the edge stays", KeyCode::DownArrow, GamepadButton::Count, "BTN_WIDE"},
      {"d-pad up goes back to the button above, not the far one", KeyCode::None, GamepadButton::DPadUp,
       "BTN_QUIT"},
      {"left follows the row, not the nearer diagonal", KeyCode::LeftArrow, GamepadButton::Count, "BTN_TEAM"},
      {"d-pad up", KeyCode::None, GamepadButton::DPadUp, "BTN_PLAY"},
  };
  for (const StepCase& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.key != KeyCode::None) {
      Key(s.key);
    } else {
      input.OnGamepadButton(0, s.pad, true);
      input.OnGamepadButton(0, s.pad, false);
    }
    Step();
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Focused()->gameObject()->name(), s.expected);
    EXPECT_TRUE(ui().focusVisible());
  }
}

TEST_F(FocusNavigationTest, EnterOrPadAClicksTheFocusedButtonWhichShowsItsFocusLook) {
  shop->Select();
  Key(KeyCode::Enter);
  Step();
  input.OnGamepadButton(0, GamepadButton::A, true);
  Step();
  EXPECT_THAT(clicks, ElementsAre("BTN_SHOP", "BTN_SHOP"));

  DrawFrame();
  EXPECT_EQ(shop->state(), Selectable::State::Focused);
  EXPECT_EQ(play->state(), Selectable::State::Normal);
  // The frame (four bars) is drawn right after the focused button.
  const std::vector<std::string> tags = DrawnTags();
  EXPECT_THAT(tags, ElementsAre("BTN_PLAY", "BTN_SHOP", "BTN_SHOP", "BTN_SHOP", "BTN_SHOP", "BTN_SHOP",
                                "BTN_TEAM", "BTN_QUIT", "BTN_WIDE"));

  // A pointer press hides the focus look (and Enter then does nothing).
  Tap(1, Screen(canvas, {400, 350}));
  Key(KeyCode::Enter);
  Step();
  EXPECT_THAT(clicks, ElementsAre("BTN_SHOP", "BTN_SHOP", "BTN_TEAM"));
  EXPECT_FALSE(ui().focusVisible());
}

TEST_F(FocusNavigationTest, SkipsButtonsThatCannotBeUsedOrAreCoveredByADialog) {
  shop->SetInteractable(false);
  play->Select();
  Key(KeyCode::RightArrow);
  Step();
  EXPECT_EQ(Focused(), quit);  // the disabled SHOP is skipped; QUIT is the next thing to the right

  // A dialog canvas with a full-screen blocker: only its own button can take focus.
  Canvas* dialog = MakeCanvas("Dialog", 10);
  Image* blocker = MakeImage(T(dialog), "blocker", {640, 360}, {1280, 720});
  Button* ok = MakeButton(blocker->transform(), "BTN_OK", {640, 100});
  Key(KeyCode::LeftArrow);
  Step();
  EXPECT_EQ(Focused(), ok);
  Key(KeyCode::UpArrow);
  Step();
  EXPECT_EQ(Focused(), ok);

  // Turning interaction off under the focused button drops the focus.
  blocker->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Step();
  EXPECT_EQ(Focused(), nullptr);
  // Canvases with navigation off never take focus.
  dialog->gameObject()->SetActive(false);
  canvas->navigation = false;
  Key(KeyCode::DownArrow);
  Step();
  EXPECT_EQ(Focused(), nullptr);
}

}  // namespace
