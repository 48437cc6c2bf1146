/*
 * Checks how Input turns raw device events into state that is read once per frame. BeginFrame
 * opens a frame by clearing the edges, wheel sum and finished touches of the last one; the On...
 * calls then change the state, and the getters read it. The tests therefore follow the same order:
 * begin, feed, read. Keys, pointers, mouse and gamepads each get their own group, followed by the
 * back key, release on lost focus and the shared current instance.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/input/NameMatch.h"

namespace engine {
namespace {

struct KeyEvent {
  KeyCode key;
  bool down;
};

// The three flags are independent. A key tapped within a frame reads not held, yet both down and
// up.
struct KeyState {
  bool held, down, up;
};

// A script of events by frame with the state wanted after each. Both lists need the same length,
// because the test walks frames and uses the same index into expected.
struct KeyEdgeCase {
  std::string name;
  std::vector<std::vector<KeyEvent>> frames;  // events fed after each BeginFrame
  std::vector<KeyState> expected;             // state of J after each frame
};
// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const KeyEdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class InputKeyEdges : public ::testing::TestWithParam<KeyEdgeCase> {};

TEST_P(InputKeyEdges, ReportsHeldDownAndUpPerFrame) {
  const KeyEdgeCase& c = GetParam();
  Input input;
  for (std::size_t f = 0; f < c.frames.size(); ++f) {
    // Edges last until the next BeginFrame, so it must come before the events of the frame and not
    // between the events and the checks.
    input.BeginFrame();
    for (const KeyEvent& e : c.frames[f])
      input.OnKey(e.key, e.down);
    // Adds the frame index to any failure below, which would otherwise not say where in the script
    // it happened.
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(input.GetKey(KeyCode::J), c.expected[f].held);
    EXPECT_EQ(input.GetKeyDown(KeyCode::J), c.expected[f].down);
    EXPECT_EQ(input.GetKeyUp(KeyCode::J), c.expected[f].up);
    EXPECT_FALSE(input.GetKey(KeyCode::K)) << "other keys stay untouched";
  }
}

constexpr KeyEvent kPress{KeyCode::J, true};
constexpr KeyEvent kRelease{KeyCode::J, false};

// ReleaseAndPressAgainWithinOneFrame is the densest case: J is held from frame 0, then goes up and
// down again in frame 1, so held, down and up are all true. In AutoRepeatIsNotANewPress the
// repeated downs leave the key held without a second edge. The names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputKeyEdges,
    ::testing::Values(KeyEdgeCase{"PressHoldRelease",
                                  {{kPress}, {}, {}, {kRelease}, {}},
                                  {{true, true, false},
                                   {true, false, false},
                                   {true, false, false},
                                   {false, false, true},
                                   {false, false, false}}},
                      KeyEdgeCase{"TapWithinOneFrame",
                                  {{kPress, kRelease}, {}},
                                  {{false, true, true}, {false, false, false}}},
                      KeyEdgeCase{"AutoRepeatIsNotANewPress",
                                  {{kPress}, {kPress}, {kPress}},
                                  {{true, true, false}, {true, false, false}, {true, false, false}}},
                      KeyEdgeCase{"ReleaseAndPressAgainWithinOneFrame",
                                  {{kPress}, {kRelease, kPress}},
                                  {{true, true, false}, {true, true, true}}},
                      KeyEdgeCase{"ReleaseWithoutPressIsIgnored", {{kRelease}}, {{false, false, false}}}),
    [](const auto& info) { return info.param.name; });

// Reading an invalid key matters as much as writing one: 60000 must give false and not index past
// the key table.
TEST(InputKeys, InvalidKeysAreIgnoredAndReadFalse) {
  Input input;
  input.BeginFrame();
  input.OnKey(KeyCode::None, true);
  input.OnKey(static_cast<KeyCode>(60000), true);
  EXPECT_FALSE(input.AnyKeyDown());
  EXPECT_FALSE(input.GetKey(KeyCode::None));
  EXPECT_FALSE(input.GetKeyDown(static_cast<KeyCode>(60000)));
}

TEST(InputKeys, EveryKeyNameParsesBackIgnoringCase) {
  // Value 0 is skipped because it has no name that parses; "None" is checked below to give no key.
  for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    const std::string name(KeyCodeName(key));
    EXPECT_EQ(ParseKeyCode(name), key) << name;
    std::string lower = name;
    for (char& ch : lower)
      ch = AsciiLower(ch);
    EXPECT_EQ(ParseKeyCode(lower), key) << lower;
  }
  EXPECT_EQ(ParseKeyCode("None"), std::nullopt);
  EXPECT_EQ(ParseKeyCode("Jay"), std::nullopt);
  EXPECT_EQ(ParseKeyCode(""), std::nullopt);
}

// Follows pointer 3 over four frames. Without a new event a touch turns from Began to Stationary
// at the next BeginFrame, and an ended touch goes away there.
TEST(InputPointers, FollowsAPointerThroughItsPhases) {
  Input input;
  input.BeginFrame();
  input.OnPointer(3, TouchPhase::Began, 100, 200);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.GetTouch(0).beganThisFrame);

  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.GetTouch(0).beganThisFrame);

  input.BeginFrame();
  input.OnPointer(3, TouchPhase::Moved, 110, 190);
  input.OnPointer(3, TouchPhase::Moved, 120, 195);
  const Touch moved = input.GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.position, Vector2(120, 195));
  // The delta covers the whole frame: from (100, 200) at its start to (120, 195) is (20, -5). The
  // last move alone would give (10, 5).
  EXPECT_EQ(moved.deltaPosition, Vector2(20, -5));

  input.BeginFrame();
  input.OnPointer(3, TouchPhase::Ended, 120, 195);
  ASSERT_EQ(input.touchCount(), 1) << "an ended pointer is still visible on the frame it ends";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

// The phase holds the latest event, so Ended overwrites Began here. beganThisFrame is what lets a
// reader still notice that the touch started.
TEST(InputPointers, ATapWithinOneFrameKeepsItsBeginning) {
  Input input;
  input.BeginFrame();
  input.OnPointer(1, TouchPhase::Began, 5, 5);
  input.OnPointer(1, TouchPhase::Moved, 6, 5);
  input.OnPointer(1, TouchPhase::Ended, 6, 5);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetTouch(0).beganThisFrame);
  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputPointers, SeveralFingersAndStrayEvents) {
  Input input;
  input.BeginFrame();
  input.OnPointer(7, TouchPhase::Moved, 1, 1);  // never began: ignored
  input.OnPointer(8, TouchPhase::Ended, 1, 1);
  EXPECT_EQ(input.touchCount(), 0);

  input.OnPointer(1, TouchPhase::Began, 10, 10);
  input.OnPointer(2, TouchPhase::Began, 20, 20);
  ASSERT_EQ(input.touchCount(), 2);
  ASSERT_NE(input.FindTouch(2), nullptr);
  EXPECT_EQ(input.FindTouch(2)->position, Vector2(20, 20));
  EXPECT_EQ(input.FindTouch(9), nullptr);
  // An index outside the list gives a touch with id -1, so callers can tell it from a real one.
  EXPECT_EQ(input.GetTouch(5).id, -1);
  EXPECT_EQ(input.GetTouch(-1).id, -1);

  input.BeginFrame();
  input.OnPointer(1, TouchPhase::Canceled, 10, 10);
  input.BeginFrame();
  // Pointer 1 stays visible on the frame it is cancelled and is dropped by the next BeginFrame.
  // Pointer 2 then moves to index 0, so a finger has to be followed by its id and not by its
  // index.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).id, 2);
}

// The left button doubles as a touch with the id kMousePointerId. It starts at the last hover
// position and ends when the button goes up.
TEST(InputMouse, PrimaryButtonIsPointerZero) {
  Input input;
  input.BeginFrame();
  input.OnMouseMove(40, 50);
  EXPECT_EQ(input.touchCount(), 0) << "hovering is not a touch";
  input.OnMouseButton(0, true);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).id, Input::kMousePointerId);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(40, 50));

  input.BeginFrame();
  // The link works both ways: a pointer event with the mouse id also moves mousePosition.
  input.OnPointer(Input::kMousePointerId, TouchPhase::Moved, 60, 50);
  EXPECT_EQ(input.mousePosition(), Vector2(60, 50));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  input.OnMouseButton(1, true);
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_EQ(input.touchCount(), 1) << "only the primary button is a pointer";

  input.BeginFrame();
  input.OnMouseButton(0, false);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // A button number outside the mouse's range reads false.
  EXPECT_FALSE(input.GetMouseButton(7));
}

TEST(InputMouse, WheelSumsOverTheFrame) {
  Input input;
  input.BeginFrame();
  input.OnMouseWheel(0, 1);
  input.OnMouseWheel(0, 2);
  // Several notches in one frame add up, 1 + 2 = 3, so that none is lost between two reads.
  EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 3));
  input.BeginFrame();
  EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 0));
}

// Buttons are kept per pad id, and kAnyGamepad combines the pads, so pad 4 shows up there while
// pad 5 stays idle. Sending the same down again in the second frame is no new press.
TEST(InputGamepad, ButtonsHaveEdgesPerPadAndForAnyPad) {
  Input input;
  input.BeginFrame();
  input.OnGamepadButton(4, GamepadButton::X, true);
  EXPECT_TRUE(input.IsGamepadConnected(4)) << "a pad that sends input is connected";
  EXPECT_TRUE(input.GetGamepadButtonDown(4, GamepadButton::X));
  EXPECT_TRUE(input.GetGamepadButtonDown(Input::kAnyGamepad, GamepadButton::X));
  EXPECT_FALSE(input.GetGamepadButton(5, GamepadButton::X));

  input.BeginFrame();
  input.OnGamepadButton(4, GamepadButton::X, true);
  EXPECT_TRUE(input.GetGamepadButton(4, GamepadButton::X));
  EXPECT_FALSE(input.GetGamepadButtonDown(4, GamepadButton::X));

  input.BeginFrame();
  input.OnGamepadButton(4, GamepadButton::X, false);
  EXPECT_TRUE(input.GetGamepadButtonUp(Input::kAnyGamepad, GamepadButton::X));
  EXPECT_FALSE(input.GetGamepadButton(4, GamepadButton::X));
}

// Sticks are limited to -1..1 and triggers to 0..1, so 3.0 becomes 1 and a trigger at -0.5 becomes
// 0. NaN is stored as 0, since it would otherwise spoil later comparisons. For any pad the larger
// magnitude wins with its sign: -0.7 beats 0.4.
TEST(InputGamepad, AxesAreClampedAndAnyPadTakesTheStrongest) {
  Input input;
  input.BeginFrame();
  input.OnGamepadConnected(1, true);
  input.OnGamepadConnected(2, true);
  EXPECT_EQ(input.ConnectedGamepads(), (std::vector<int>{1, 2}));
  input.OnGamepadAxis(1, GamepadAxis::LeftX, 0.4f);
  input.OnGamepadAxis(2, GamepadAxis::LeftX, -0.7f);
  input.OnGamepadAxis(1, GamepadAxis::TriggerLeft, -0.5f);
  input.OnGamepadAxis(2, GamepadAxis::RightY, 3.0f);
  input.OnGamepadAxis(1, GamepadAxis::RightX, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(1, GamepadAxis::LeftX), 0.4f);
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(Input::kAnyGamepad, GamepadAxis::LeftX), -0.7f);
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(1, GamepadAxis::TriggerLeft), 0.0f);
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(2, GamepadAxis::RightY), 1.0f);
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(1, GamepadAxis::RightX), 0.0f);
}

// Unplugging has to look like letting go, or a held button would stay stuck. The up edge can still
// be read for the rest of that frame although the pad already counts as disconnected.
TEST(InputGamepad, UnpluggingReleasesItsButtons) {
  Input input;
  input.BeginFrame();
  input.OnGamepadButton(1, GamepadButton::LeftShoulder, true);
  input.OnGamepadAxis(1, GamepadAxis::LeftX, 1.0f);
  input.BeginFrame();
  input.OnGamepadConnected(1, false);
  EXPECT_FALSE(input.IsGamepadConnected(1));
  EXPECT_FALSE(input.GetGamepadButton(1, GamepadButton::LeftShoulder));
  EXPECT_TRUE(input.GetGamepadButtonUp(1, GamepadButton::LeftShoulder));
  EXPECT_FLOAT_EQ(input.GetGamepadAxis(Input::kAnyGamepad, GamepadAxis::LeftX), 0.0f);
  input.BeginFrame();
  EXPECT_TRUE(input.ConnectedGamepads().empty());
  EXPECT_FALSE(input.GetGamepadButtonUp(1, GamepadButton::LeftShoulder));
}

TEST(InputBackKey, EscapeOrPlatformBackKey) {
  Input input;
  input.BeginFrame();
  input.OnKey(KeyCode::Escape, true);
  EXPECT_TRUE(input.GetBackKeyDown());
  EXPECT_TRUE(input.GetBackKey());
  input.BeginFrame();
  EXPECT_FALSE(input.GetBackKeyDown());
  EXPECT_TRUE(input.GetBackKey()) << "held Escape reads held";
  // Escape is let go within this frame, so that the next one tests the platform back key alone.
  input.OnKey(KeyCode::Escape, false);

  input.BeginFrame();
  // There is no matching release call for this key, so it reads as held and down for one frame and
  // is cleared by BeginFrame.
  input.OnBack();
  EXPECT_TRUE(input.GetBackKeyDown());
  EXPECT_TRUE(input.GetBackKey());
  input.BeginFrame();
  EXPECT_FALSE(input.GetBackKeyDown()) << "the platform back key is a one-frame press";
  EXPECT_FALSE(input.GetBackKey());
}

TEST(InputFocus, ReleaseAllLetsGoOfEverything) {
  Input input;
  input.BeginFrame();
  input.OnKey(KeyCode::D, true);
  input.OnGamepadButton(0, GamepadButton::A, true);
  input.OnPointer(2, TouchPhase::Began, 1, 1);
  // A new frame first, so the down edges are gone and the up edges below can come only from
  // ReleaseAll.
  input.BeginFrame();
  input.ReleaseAll();
  EXPECT_FALSE(input.GetKey(KeyCode::D));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::D));
  EXPECT_TRUE(input.GetGamepadButtonUp(0, GamepadButton::A));
  ASSERT_EQ(input.touchCount(), 1);
  // Canceled and not Ended, so a reader can tell an interrupted touch from a finger that was
  // lifted.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputCurrent, ReadsThePublishedInstanceOrAnIdleOne) {
  Input input;
  input.BeginFrame();
  input.OnKey(KeyCode::W, true);
  Input::SetCurrent(nullptr);
  EXPECT_FALSE(Input::Current().GetKey(KeyCode::W));
  Input::SetCurrent(&input);
  EXPECT_TRUE(Input::Current().GetKey(KeyCode::W));
  // input is a local, so the published pointer has to be cleared before it goes out of scope.
  Input::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
