// The controls help's key caps show the player's keys: a part naming an action's standard key is
// that action's key now; the other parts stay as written.
#include <gtest/gtest.h>

#include <string>

#include "../MenusTestKit.h"
#include "battle/controls/KeyRemap.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/Text.h"
#include "flow/GameBoot.h"
#include "flow/controls/KeyCaptions.h"
#include "flow/menus/SettingView.h"
#include "flow/menus/TutorialView.h"

namespace {

using engine::KeyCode;

engine::ButtonBindings Button(const char* name, KeyCode key) {
  engine::ButtonBindings b;
  b.name = name;
  b.keys = {key};
  return b;
}

TEST(TrainTwoKeyCaptionsTest, EachStandardKeyPartShowsItsActionsKeyNow) {
  engine::InputBindings standard;
  standard.buttons = {Button("ATK", KeyCode::J), Button("BLOCK", KeyCode::Space),
                      Button("TELEPORT", KeyCode::L)};
  // Attack moved to H; the dash took J from it... and block lost its key.
  engine::InputBindings now;
  now.buttons = {Button("ATK", KeyCode::H), Button("TELEPORT", KeyCode::J), {"BLOCK", {}, {}, {}}};
  const struct {
    const char* written;
    const char* shown;
  } cases[] = {
      {"J", "H"},     {"L, J", "J, H"}, {"SPACE, L", "-, J"}, {"W A S D", "W A S D"},
      {"ESC", "ESC"}, {"TAP", "TAP"},   {"K", "K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(RemappedCaption(c.written, standard, now), c.shown);
    EXPECT_EQ(RemappedCaption(c.written, standard, standard), c.written);
  }
}

class TrainTwoKeyCaptionsHelpTest : public MenusGameTest {
 protected:
  // The fight's controls name the actions the help's caps stand for.
  void SetUp() override {
    MenusGameTest::SetUp();
    game_boot::RegisterControls(kit);
    engine::TouchControls::SetCurrent(&kit);
  }
  void TearDown() override {
    engine::TouchControls::SetCurrent(nullptr);
    MenusGameTest::TearDown();
  }
  engine::TouchControls kit;
};

TEST_F(TrainTwoKeyCaptionsHelpTest, TheHelpShowsARemappedAttackKey) {
  BootToMenu();
  engine::InputBindings standard;
  engine::InputBindings now = PlayerBindings(&standard);
  ASSERT_TRUE(KeyRemap::BindKey(now, "ATK", KeyCode::H).done);
  KeyRemap::Store(now, standard);

  Menu()->OnSetting();
  Arrived<SettingView>()->OnControl();
  TutorialView* help = Arrived<TutorialView>();
  ASSERT_NE(help, nullptr);
  ASSERT_FALSE(help->tutorialStep.empty());
  const engine::Transform* cap = help->tutorialStep[0].Get()->transform()->Find("KEY_26/LABEL");
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(cap->gameObject()->GetComponent<engine::Text>()->text, "H") << "written as J";
  const engine::Transform* move = help->tutorialStep[0].Get()->transform()->Find("KEY_110/LABEL");
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->gameObject()->GetComponent<engine::Text>()->text, "W A S D");
}

}  // namespace
