// The battle's on-screen controls as shipped: the prefab loads, every widget feeds its name into the
// control kit through the pointer routing, and the battle scene hands its buttons to InputGUIHandle.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/InGameManager.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/input/WidgetSource.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualStick.h"
#include "fighters/BaseCharacter.h"
#include "fighters/ButtonNames.h"
#include "fighters/InputGUIHandle.h"
#include "flow/GameBoot.h"

namespace {

// Loads the shipped controls and drives them with scripted pointers, from raw touch to the named
// buttons and axes that game code reads. A test puts pointer events into input at a widget's
// centre, calls Step, and then asks the kit; without a Step nothing scripted reaches it. UISystem
// routes the pointer to a widget, the widget feeds the WidgetSource, and the kit reports its state
// for the frame. The last test boots the whole battle instead and compares the visible buttons
// with the player's fighter.
constexpr float kDt = game_boot::kFixedDt;

class BattleControlsTest : public ::testing::Test {
 protected:
  // The log is cleared only after the content is prepared, so a later error count covers just what
  // the test itself loads. UISystem and TouchControls are then pointed at this fixture's own
  // objects.
  void SetUp() override {
    ASSERT_TRUE(game_boot::PrepareContent(VALDROME_CONTENT_DIR));
    game_boot::RegisterControls(kit);
    engine::Log::Clear();
    engine::UISystem::I().SetWidgetSource(&widgets);
    engine::TouchControls::SetCurrent(&kit);
  }
  // UISystem and TouchControls outlive the fixture, so both pointers are reset before widgets and
  // kit are destroyed; otherwise the next user would reach freed objects.
  void TearDown() override {
    engine::UISystem::I().SetWidgetSource(nullptr);
    engine::TouchControls::SetCurrent(nullptr);
    game_boot::ForgetGameWide();
  }

  // The controls in a HUD canvas, as the battle scene holds them.
  engine::GameObject* LoadControls() {
    canvas = engine::Canvas::Create("HUD", 10);
    return engine::Instantiate(engine::Resources::Load<engine::Prefab>("UI/BattleControls"),
                               canvas->transform());
  }

  // Output pixels of a widget's centre.
  engine::Vector2 CentreOf(const engine::Component& widget) const {
    // A transform is handed out as its base type, so the rectangle needs the cast. The widget must
    // sit on a RectTransform inside canvas, which LoadControls has to set first.
    const auto* rt = dynamic_cast<const engine::RectTransform*>(widget.transform());
    return canvas->CanvasToScreen(rt->rect().center(), output);
  }

  // Routes what was scripted, opens the next input frame and updates the kit, as the frame's input
  // step does.
  void Step() {
    // The order matters: widgets receive the pointer events before the new input frame opens, and
    // the kit updates last so that it picks up what the widgets have just fed in.
    engine::UISystem::I().ProcessInput(input, output);
    input.BeginFrame();
    kit.Update();
  }

  engine::Engine engine;
  engine::Input input;
  // Used both to project widget centres and to route pointers; the two must agree, or a scripted
  // touch would miss its widget.
  engine::IntSize output{1280, 720};
  engine::TouchControls kit;
  // Must stay declared after kit, since members are initialised in declaration order and this one
  // calls into it.
  engine::WidgetSource& widgets =
      kit.AddSource<engine::WidgetSource>(std::string(kAxisHorizontal), std::string(kAxisVertical));
  engine::Canvas* canvas = nullptr;
};

TEST_F(BattleControlsTest, EveryButtonFeedsItsNameForOneFrameAndWhileHeld) {
  engine::GameObject* controls = LoadControls();
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
  std::vector<engine::TouchButton*> buttons;
  controls->GetComponentsInChildren(buttons, true);

  std::set<std::string> names;
  // A set makes the comparison independent of the order of the children; it also means that two
  // buttons sharing a name would count as one.
  for (engine::TouchButton* button : buttons)
    names.insert(button->control);
  EXPECT_EQ(names, (std::set<std::string>{"ATK", "KI", "TELEPORT", "BLOCK", "CHARGE", "SPECIAL",
                                          "TRANSFORM_POWER", "SCREEN_TAB"}));

  // Three steps per button: pressed, still held, released. The release comes before the next
  // button's turn, so the check that no other name is pressed starts from a clean state.
  for (engine::TouchButton* button : buttons) {
    const std::string& name = button->control;
    const engine::Vector2 at = CentreOf(*button);
    input.OnPointer(1, engine::TouchPhase::Began, at.x, at.y);
    Step();
    EXPECT_TRUE(kit.GetButtonDown(name)) << name;
    EXPECT_TRUE(kit.GetButton(name)) << name;
    for (const std::string& other : names) {
      if (other != name) {
        EXPECT_FALSE(kit.GetButton(other)) << other << " pressed with " << name;
      }
    }
    Step();
    EXPECT_FALSE(kit.GetButtonDown(name)) << name;
    EXPECT_TRUE(kit.GetButton(name)) << name;
    input.OnPointer(1, engine::TouchPhase::Ended, at.x, at.y);
    Step();
    EXPECT_FALSE(kit.GetButton(name)) << name;
  }
}

TEST_F(BattleControlsTest, TheStickDrivesBothAxesWhileAButtonIsHeld) {
  engine::GameObject* controls = LoadControls();
  ASSERT_NE(controls, nullptr);
  auto* stick = controls->GetComponentInChildren<engine::VirtualStick>();
  ASSERT_NE(stick, nullptr);
  engine::TouchButton* atk = nullptr;
  std::vector<engine::TouchButton*> buttons;
  controls->GetComponentsInChildren(buttons, true);
  for (engine::TouchButton* b : buttons) {
    if (b->control == "ATK") atk = b;
  }
  ASSERT_NE(atk, nullptr);

  // Thumb on the stick pushed far up-left, the other thumb on ATK.
  const engine::Vector2 centre = CentreOf(*stick);
  input.OnPointer(1, engine::TouchPhase::Began, centre.x, centre.y);
  // The touch is routed on its own first, so the stick already holds pointer 1 when the drag
  // arrives.
  Step();
  // Equal offsets left and up give a diagonal. Its length is limited to 1, so each axis reads
  // about 0.707 in size: Horizontal negative for left, Vertical positive for up, although the
  // screen offset in y is negative.
  input.OnPointer(1, engine::TouchPhase::Moved, centre.x - 300, centre.y - 300);  // screen y runs down
  const engine::Vector2 at = CentreOf(*atk);
  input.OnPointer(2, engine::TouchPhase::Began, at.x, at.y);
  Step();
  EXPECT_NEAR(kit.GetAxis("Horizontal"), -std::sqrt(0.5f), 1e-3);
  EXPECT_NEAR(kit.GetAxis("Vertical"), std::sqrt(0.5f), 1e-3);
  EXPECT_TRUE(kit.GetButtonDown("ATK"));

  // Only pointer 1 lifts. The axes must fall back to exactly 0 while ATK, held by pointer 2, stays
  // pressed.
  input.OnPointer(1, engine::TouchPhase::Ended, centre.x - 300, centre.y - 300);
  Step();
  EXPECT_EQ(kit.GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(kit.GetAxis("Vertical"), 0.0f);
  EXPECT_TRUE(kit.GetButton("ATK"));
}

TEST_F(BattleControlsTest, ButtonsAreThumbSizedOnScreenAndTheHandleKnowsTheOptionalOnes) {
  engine::GameObject* controls = LoadControls();
  ASSERT_NE(controls, nullptr);
  std::vector<engine::TouchButton*> buttons;
  controls->GetComponentsInChildren(buttons, true);
  const engine::CanvasRect screen{{0, 0}, {1280, 720}};
  std::map<std::string, engine::GameObject*> byName;
  for (engine::TouchButton* button : buttons) {
    byName[button->control] = button->gameObject();
    // Exempt from the size, bounds and overlap checks, but already entered in byName above.
    if (button->control == "SCREEN_TAB") continue;
    const auto* rt = dynamic_cast<const engine::RectTransform*>(button->transform());
    // Sizes are in canvas units, measured against the same 1280 by 720 area as the bounds check
    // below.
    const float smallest = button->control == "ATK" ? 96.0f : 72.0f;
    EXPECT_GE(rt->size().x, smallest) << button->control;
    EXPECT_GE(rt->size().y, smallest) << button->control;
    EXPECT_TRUE(screen.Contains(rt->rect().min) && screen.Contains(rt->rect().max)) << button->control;
    // Nothing else sits on top of the button's centre.
    const engine::Vector2 at = CentreOf(*button);
    EXPECT_EQ(engine::UISystem::I().Raycast(at, output), button->gameObject()) << button->control;
  }
  InputGUIHandle* handle = controls->GetComponent<InputGUIHandle>();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->specialBtn.Get(), byName["SPECIAL"]);
  EXPECT_EQ(handle->transformBtn.Get(), byName["TRANSFORM_POWER"]);

  handle->EnableSpecial(false);
  handle->EnableTransform(false);
  EXPECT_FALSE(byName["SPECIAL"]->activeSelf());
  EXPECT_FALSE(byName["TRANSFORM_POWER"]->activeSelf());
  handle->EnableSpecial(true);
  EXPECT_TRUE(byName["SPECIAL"]->activeSelf());
}

TEST_F(BattleControlsTest, HidingAHeldButtonLetsGoOfIt) {
  engine::GameObject* controls = LoadControls();
  ASSERT_NE(controls, nullptr);
  InputGUIHandle* handle = controls->GetComponent<InputGUIHandle>();
  ASSERT_NE(handle, nullptr);
  engine::GameObject* special = handle->specialBtn.Get();
  ASSERT_NE(special, nullptr);
  // The centre is taken while the button is still showing, before it is hidden.
  const engine::Vector2 at = CentreOf(*special->GetComponent<engine::TouchButton>());
  input.OnPointer(1, engine::TouchPhase::Began, at.x, at.y);
  Step();
  ASSERT_TRUE(kit.GetButton("SPECIAL"));
  handle->EnableSpecial(false);
  // No Ended event is scripted, so pointer 1 is still down: the release has to come from hiding
  // the button, and it shows in the kit after the next step.
  Step();
  EXPECT_FALSE(kit.GetButton("SPECIAL"));
}

// The shipped battle scene: the player's form decides which of its buttons show.
TEST_F(BattleControlsTest, TheBattleSceneHandsItsButtonsToTheFighters) {
  MatchOptions match;
  match.ai = 0;
  std::string error;
  ASSERT_TRUE(game_boot::BootBattle(engine, match, game_boot::Sheets::OnDemand, error)) << error;
  // Half a second or less of battle is enough here: the frames let the scene's objects start and
  // the fighter set its buttons before they are read.
  for (int frame = 0; frame < 30; ++frame)
    engine.Tick(kDt);

  InputGUIHandle* handle = InputGUIHandle::I();
  engine::GameObject* special = handle->specialBtn.Get();
  engine::GameObject* transform = handle->transformBtn.Get();
  ASSERT_NE(special, nullptr);
  ASSERT_NE(transform, nullptr);
  ASSERT_NE(special->GetComponent<engine::TouchButton>(), nullptr);
  EXPECT_EQ(special->GetComponent<engine::TouchButton>()->control, "SPECIAL");
  EXPECT_EQ(transform->GetComponent<engine::TouchButton>()->control, "TRANSFORM_POWER");
  BaseCharacter* player = InGameManager::I()->playerP1;
  ASSERT_NE(player, nullptr);
  // The expected values come from the fighter itself, so the test holds whichever form the match
  // options select.
  EXPECT_EQ(special->activeSelf(), player->hasSpecialSkill);
  EXPECT_EQ(transform->activeSelf(), player->canTransform);
}

}  // namespace
