// The player's input record read from the control kit, and the buttons a form may lack.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "fighters/InputManager.h"

namespace fighter_test {
namespace {

// A kit with the game's names fed by a script, published for the duration of a test.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit.RegisterNames(GameControls());
    engine::TouchControls::SetCurrent(&kit);
  }
  void TearDown() override { engine::TouchControls::SetCurrent(nullptr); }

  // One frame: the kit reads the script, the record reads the kit.
  void Frame() {
    kit.Update();
    input.UpdateInput();
  }

  engine::TouchControls kit;
  engine::ProgrammableSource& script = kit.AddSource<engine::ProgrammableSource>();
  InputManager input;
};

struct StickCase {
  const char* name;
  float x, y;              // the stick as the kit reports it
  float expectX, expectY;  // the direction the states see
};
void PrintTo(const StickCase& c, std::ostream* os) {
  *os << c.name;
}

class StickTest : public InputTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, TheStickGivesOnlyADirection) {
  const StickCase& c = GetParam();
  script.SetAxis("Horizontal", c.x);
  script.SetAxis("Vertical", c.y);
  Frame();
  EXPECT_NEAR(input.moveX, c.expectX, 1e-5f);
  EXPECT_NEAR(input.moveY, c.expectY, 1e-5f);
}

const float kHalfSqrt2 = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(Cases, StickTest,
                         ::testing::Values(StickCase{"HalfwayRight", 0.5f, 0, 1, 0},
                                           StickCase{"AtRest", 0, 0, 0, 0},
                                           StickCase{"Diagonal", 0.6f, 0.6f, kHalfSqrt2, kHalfSqrt2},
                                           StickCase{"SlightlyDownLeft", -0.03f, -0.04f, -0.6f, -0.8f},
                                           StickCase{"BelowTheEpsilon", 6e-6f, -6e-6f, 0, 0},
                                           StickCase{"JustAboveTheEpsilon", 0, 2e-5f, 0, 1}),
                         [](const ::testing::TestParamInfo<StickCase>& info) {
                           return std::string(info.param.name);
                         });

struct ButtonCase {
  const char* button;
  bool InputManager::*field;
  bool whileHeld;  // true: reads true on every held frame; false: on the first frame only
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.button << (c.whileHeld ? " while held" : " once");
}

class ButtonTest : public InputTest, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  // Every flag of the record, to see that a button sets its own field and no other.
  static std::vector<bool InputManager::*> AllFlags() {
    return {&InputManager::attack,      &InputManager::charge,  &InputManager::blockHold,
            &InputManager::ki,          &InputManager::counter, &InputManager::transformPress,
            &InputManager::specialPress};
  }
};

TEST_P(ButtonTest, APressReadsOnceAndAHeldButtonEveryFrame) {
  const ButtonCase& c = GetParam();
  script.Press(c.button);
  std::vector<bool> seen;
  for (int i = 0; i < 3; ++i) {
    Frame();
    seen.push_back(input.*c.field);
    for (bool InputManager::*other : AllFlags()) {
      if (other != c.field) {
        EXPECT_FALSE(input.*other) << c.button << " set another flag";
      }
    }
  }
  script.Release(c.button);
  Frame();
  seen.push_back(input.*c.field);

  const std::vector<bool> expected =
      c.whileHeld ? std::vector<bool>{true, true, true, false} : std::vector<bool>{true, false, false, false};
  EXPECT_EQ(seen, expected) << c.button;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonTest,
    ::testing::Values(ButtonCase{"ATK", &InputManager::attack, false},
                      ButtonCase{"KI", &InputManager::ki, false},
                      ButtonCase{"TELEPORT", &InputManager::counter, false},
                      ButtonCase{"TRANSFORM_POWER", &InputManager::transformPress, false},
                      ButtonCase{"SPECIAL", &InputManager::specialPress, false},
                      ButtonCase{"BLOCK", &InputManager::blockHold, true},
                      ButtonCase{"CHARGE", &InputManager::charge, true}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.button); });

TEST_F(InputTest, ATapBetweenTwoFramesStillCountsOnceAndIsNotBuffered) {
  script.Tap("ATK");
  Frame();
  EXPECT_TRUE(input.attack);
  Frame();
  EXPECT_FALSE(input.attack);
}

using FormButtonsTest = FighterTest;

TEST_F(FormButtonsTest, TheSpecialAndTransformButtonsFollowTheForm) {
  DataManager::I()->saveData.unlockCharacter().push_back(kAscendedWarrior);
  BuildFighters();
  // The base form has no special skill and may transform into the unlocked ascended form.
  EXPECT_FALSE(specialButton->activeSelf());
  EXPECT_TRUE(transformButton->activeSelf());

  player->TransformPower();
  // The ascended form has a special skill and nothing further to become.
  EXPECT_TRUE(player->hasSpecialSkill);
  EXPECT_TRUE(specialButton->activeSelf());
  EXPECT_FALSE(transformButton->activeSelf());
}

TEST_F(FormButtonsTest, TheBotsTransformationLeavesTheButtonsAlone) {
  BuildFighters();
  bot->TransformPower();
  EXPECT_EQ(bot->levelPowerInfo, Form("TestEmberAscended"));
  EXPECT_FALSE(specialButton->activeSelf());
}

}  // namespace
}  // namespace fighter_test
