/*
 * Checks input events as data and on their way into the engine. The first half compares events
 * with their JSON arrays and makes sure that malformed arrays are refused with the failing element
 * named. The second half sends events through an InputFeed, which applies them to an Input or to
 * the Application's static pause and quit state and reports the applied ones to a tap. A player
 * set on the feed supplies the events during BeginFrame, and live events other than quit are then
 * dropped.
 */
#include "engine/input/InputEvent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

// Pairs an event with the array it must become. The coordinates, such as 640.5 and 200.25, are
// exact in binary, so floats and parsed JSON doubles can be compared for equality.
struct EventCase {
  InputEvent event;
  const char* json;  // as written by hand
};

class SessionTapeEventTest : public ::testing::TestWithParam<EventCase> {};

// Writing and reading are each held against the handwritten array, so the same mistake made in
// both directions would still show, which a plain round trip would miss.
TEST_P(SessionTapeEventTest, WritesItsArrayAndReadsItBack) {
  const EventCase& c = GetParam();
  EXPECT_EQ(c.event.ToJson(), nlohmann::json::parse(c.json));
  std::string error;
  const std::optional<InputEvent> read = InputEvent::FromJson(nlohmann::json::parse(c.json), &error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(*read, c.event);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SessionTapeEventTest,
    ::testing::Values(
        EventCase{InputEvent::Key(KeyCode::Space, true), R"(["key","Space",1])"},
        EventCase{InputEvent::Key(KeyCode::F9, false), R"(["key","F9",0])"},
        EventCase{InputEvent::Pointer(0, TouchPhase::Began, 640.5f, 40.0f),
                  R"(["ptr",0,"began",640.5,40.0])"},
        EventCase{InputEvent::Pointer(3, TouchPhase::Canceled, 1.0f, 2.0f),
                  R"(["ptr",3,"canceled",1.0,2.0])"},
        EventCase{InputEvent::MouseMove(320.0f, 200.25f), R"(["move",320.0,200.25])"},
        EventCase{InputEvent::MouseButton(2, true), R"(["mouse",2,1])"},
        EventCase{InputEvent::Wheel(0.0f, -1.0f), R"(["wheel",0.0,-1.0])"},
        EventCase{InputEvent::PadButton(7, GamepadButton::Start, true), R"(["pad",7,"Start",1])"},
        EventCase{InputEvent::PadAxis(7, GamepadAxis::LeftX, -0.5f), R"(["axis",7,"LeftX",-0.5])"},
        EventCase{InputEvent::PadConnected(7, false), R"(["plug",7,0])"},
        EventCase{InputEvent::Back(), R"(["back"])"}, EventCase{InputEvent::ReleaseAll(), R"(["release"])"},
        EventCase{InputEvent::Pause(true), R"(["pause",1])"}, EventCase{InputEvent::Quit(), R"(["quit"])"},
        EventCase{InputEvent::Viewport(1600, 900), R"(["view",1600,900])"}));

// The JSON itself is well formed in each case; it is FromJson that has to refuse it.
struct BadEventCase {
  const char* json;
  // Part of the expected message. It starts with the index of the bad element where one element is
  // at fault, and names the whole event where the length or type is wrong.
  const char* reason;
};

class SessionTapeBadEventTest : public ::testing::TestWithParam<BadEventCase> {};

TEST_P(SessionTapeBadEventTest, IsRefusedNamingTheElement) {
  const BadEventCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(InputEvent::FromJson(nlohmann::json::parse(c.json), &error).has_value());
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// The large numbers are picked for what they would become if cut to 32 bits. 4294967297 is 2^32 +
// 1 and would turn into 1, and 4294968576 is 2^32 + 1280 and would turn into a plausible width of
// 1280. 2147483648 is one past the largest signed 32-bit value. 1e300 is a valid double but beyond
// the range of float, so it is refused as a coordinate.
INSTANTIATE_TEST_SUITE_P(
    Fields, SessionTapeBadEventTest,
    ::testing::Values(
        // Numbers too large for their field must not wrap into a valid one.
        BadEventCase{R"(["ptr",4294967297,"began",0,0])",
                     "[1]: pointer id 4294967297 is out of range (0 to 2147483647)"},
        BadEventCase{R"(["ptr",-1,"began",0,0])", "[1]: pointer id -1 is out of range"},
        BadEventCase{R"(["pad",4294967296,"A",1])", "[1]: gamepad id 4294967296 is out of range"},
        BadEventCase{R"(["axis",18446744073709551615,"LeftX",0])", "[1]: gamepad id 18446744073709551615"},
        BadEventCase{R"(["plug",2147483648,1])", "[1]: gamepad id 2147483648 is out of range"},
        BadEventCase{R"(["mouse",4294967296,1])", "[1]: mouse button 4294967296 is out of range (0 to 2)"},
        BadEventCase{R"(["mouse",3,1])", "[1]: mouse button 3 is out of range (0 to 2)"},
        BadEventCase{R"(["key","Space",4294967297])", "[2]: down 4294967297 is out of range (0 to 1)"},
        BadEventCase{R"(["pause",2])", "[1]: paused 2 is out of range (0 to 1)"},
        BadEventCase{R"(["view",4294968576,720])", "[1]: width 4294968576 is out of range (1 to 65535)"},
        BadEventCase{R"(["view",1280,0])", "[2]: height 0 is out of range (1 to 65535)"},
        BadEventCase{R"(["ptr",0.5,"began",0,0])", "[1]: pointer id: expected a whole number"},
        BadEventCase{R"(["move",1e300,0])", "[1]: x: expected a number"},
        BadEventCase{R"(["key","Jump",1])", "[1]: unknown key 'Jump'"},
        BadEventCase{R"(["ptr",0,"tapped",0,0])", "[2]: unknown phase 'tapped'"},
        BadEventCase{R"(["pad",1,"Z",1])", "[2]: unknown gamepad button 'Z'"},
        BadEventCase{R"(["warp"])", "[0]: unknown event 'warp'"},
        BadEventCase{R"(["key","A"])", "a 'key' event has 3 elements, not 2"},
        BadEventCase{R"({"key":"A"})", "expected an event"}));

// A feed over a fresh Input, the application's quit and pause cleared before and after.
class SessionTapeFeedTest : public ::testing::Test {
 protected:
  SessionTapeFeedTest() { Reset(); }
  // Resetting on the way out as well keeps a pause or quit from leaking into later tests in the
  // same process.
  ~SessionTapeFeedTest() override { Reset(); }
  // The pause change is announced only when the application is paused, so a reset from the running
  // state sends no extra notification.
  static void Reset() {
    Application::ResetQuitRequest();
    if (Application::IsPaused()) Application::NotifyPauseChanged(false);
  }

  // Must stay above feed, which is constructed from it; members are built in declaration order.
  Input input;
  InputFeed feed{input};
  // Filled by the taps, in the order the events were applied.
  std::vector<InputEvent> tapped;
};

TEST_F(SessionTapeFeedTest, EveryAppliedEventReachesTheInputAndTheTap) {
  feed.SetTap([this](const InputEvent& e) { tapped.push_back(e); });
  feed.BeginFrame();
  feed.Feed(InputEvent::Key(KeyCode::J, true));
  // The move comes before the button because a button event carries no position: the touch it
  // starts takes the last mouse position, (10, 20).
  feed.Feed(InputEvent::MouseMove(10.0f, 20.0f));
  feed.Feed(InputEvent::MouseButton(0, true));
  feed.Feed(InputEvent::Pause(true));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::J));
  // The next line dereferences this pointer, so a missing touch has to end the test.
  ASSERT_NE(input.FindTouch(Input::kMousePointerId), nullptr);
  EXPECT_EQ(input.FindTouch(Input::kMousePointerId)->position, Vector2(10.0f, 20.0f));
  EXPECT_TRUE(Application::IsPaused());
  EXPECT_EQ(tapped.size(), 4u);
}

// None and Count are enum values that stand for no real key, so they must reach neither the tap
// nor the Input.
TEST_F(SessionTapeFeedTest, AKeyWithoutANameIsNotAnEvent) {
  feed.SetTap([this](const InputEvent& e) { tapped.push_back(e); });
  feed.Feed(InputEvent::Key(KeyCode::None, true));
  feed.Feed(InputEvent::Key(KeyCode::Count, true));
  EXPECT_TRUE(tapped.empty());
  EXPECT_FALSE(input.AnyKeyDown());
}

// Window code may report the same size repeatedly. Three reports of 1280x720 count as one event,
// and the change to 1600x900 is the second.
TEST_F(SessionTapeFeedTest, OnlyAChangedViewportIsAnEvent) {
  feed.SetTap([this](const InputEvent& e) { tapped.push_back(e); });
  for (int i = 0; i < 3; ++i)
    feed.Feed(InputEvent::Viewport(1280, 720));
  feed.Feed(InputEvent::Viewport(1600, 900));
  EXPECT_EQ(tapped,
            (std::vector<InputEvent>{InputEvent::Viewport(1280, 720), InputEvent::Viewport(1600, 900)}));
  EXPECT_EQ(feed.viewportWidth(), 1600);
  EXPECT_EQ(feed.viewportHeight(), 900);
}

// The player runs inside BeginFrame and presses K. J and the viewport then arrive through Feed and
// are dropped, so the tap sees just K and the live quit.
TEST_F(SessionTapeFeedTest, WhileAPlayerPlaysOnlyItsEventsAndALiveQuitGetIn) {
  feed.SetTap([this](const InputEvent& e) { tapped.push_back(e); });
  // The player uses Apply because Feed turns events away while a player is set.
  feed.SetPlayer([](InputFeed& f) { f.Apply(InputEvent::Key(KeyCode::K, true)); });
  feed.BeginFrame();
  feed.Feed(InputEvent::Key(KeyCode::J, true));
  feed.Feed(InputEvent::Viewport(800, 600));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::K));
  EXPECT_FALSE(input.GetKey(KeyCode::J));
  EXPECT_FALSE(Application::IsQuitRequested());
  feed.Feed(InputEvent::Quit());
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_EQ(tapped, (std::vector<InputEvent>{InputEvent::Key(KeyCode::K, true), InputEvent::Quit()}));
  // The player's events start each frame after the Input's new frame.
  feed.BeginFrame();
  // The player presses K again on this frame, but K is still held from the last one, so it counts
  // as a repeat: held, with no new down edge.
  EXPECT_FALSE(input.GetKeyDown(KeyCode::K));
  EXPECT_TRUE(input.GetKey(KeyCode::K));
}

}  // namespace
}  // namespace engine
