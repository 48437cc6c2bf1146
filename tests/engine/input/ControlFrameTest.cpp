/*
 * Checks ControlFrame, the per-frame record of axis values and held and down buttons, both as a
 * value and as JSON text. A frame is sized by a ControlNames, whose indices address its slots and
 * whose names appear in the text. Reading text back therefore needs the same names that wrote it.
 */
#include "engine/input/ControlFrame.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "input/KitNames.h"

namespace engine {
namespace {

TEST(ControlFrame, RoundTripsThroughText) {
  ControlNames names = KitNames();
  // These two come after the kit's own names, so the round trip also covers indices past that set.
  const int dodge = names.AddButton("DODGE");
  const int zoom = names.AddAxis("Zoom");

  ControlFrame frame(names);
  frame.SetAxis(names.Axis("Horizontal"), -0.7f);
  frame.SetAxis(names.Axis("Vertical"), 0.1f);
  frame.SetAxis(zoom, 1.0f);
  frame.SetHeld(names.Button("BLOCK"), true);
  frame.SetHeld(dodge, true);
  frame.SetDown(dodge, true);
  frame.SetDown(names.Button("ATK"), true);  // a tap: pressed, not held

  const std::string text = frame.ToString(names);
  std::string error;
  const std::optional<ControlFrame> back = ControlFrame::FromString(text, names, &error);
  // The optional is dereferenced next, so a failed parse has to stop the test here.
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, frame) << text;
}

// Idle axes and buttons are left out of the text, so even the three top-level keys vanish, and
// reading "{}" must give the idle frame again.
TEST(ControlFrame, IdleFrameIsEmptyObject) {
  ControlNames names;
  EXPECT_EQ(ControlFrame(names).ToString(names), "{}");
  const std::optional<ControlFrame> back = ControlFrame::FromString("{}", names);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, ControlFrame(names));
}

TEST(ControlFrame, RefusesBadFramesNamingThePath) {
  struct Case {
    const char* text;
    // The path to the bad element followed by the reason, matched as part of the whole message.
    const char* error;
  };
  const Case cases[] = {
      {R"({"axes":{"Sideways":0.5}})", "axes.Sideways: unknown axis"},
      {R"({"axes":{"Horizontal":2}})", "axes.Horizontal: 2 is outside -1..1"},
      {R"({"axes":{"Horizontal":"left"}})", "axes.Horizontal: expected a number"},
      {R"({"held":["ATK","JUMP"]})", "held[1]: unknown button 'JUMP'"},
      {R"({"down":"ATK"})", "down: expected an array"},
      {R"({"pressed":["ATK"]})", "pressed: unknown key"},
      {R"([1,2])", "(root): expected an object"},
      {"not json", "(root): not valid JSON"},
  };
  const ControlNames names = KitNames();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ControlFrame::FromString(c.text, names, &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(ControlFrame, WritesOutsideTheFrameAreIgnoredAndValuesClamped) {
  const ControlNames names = KitNames();
  ControlFrame frame(names);
  frame.SetHeld(-1, true);
  // The kit registers two axes, so 99 is far past the end; the write must be dropped without
  // growing the frame.
  frame.SetAxis(99, 1.0f);
  EXPECT_EQ(frame, ControlFrame(names));
  EXPECT_FALSE(frame.Held(-1));
  EXPECT_FLOAT_EQ(frame.Axis(99), 0.0f);

  frame.SetAxis(0, 5.0f);
  EXPECT_FLOAT_EQ(frame.Axis(0), 1.0f);
  // The axis holds 1 from the write before, so reading 0 shows that NaN is stored as 0 and not
  // merely ignored.
  frame.SetAxis(0, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(frame.Axis(0), 0.0f);
}

TEST(ControlFrame, LargerMagnitudeKeepsSign) {
  struct Case {
    float a, b, expected;
  };
  // The last case is a tie: with equal magnitudes the first argument wins, so -0.5 against 0.5
  // gives -0.5.
  const Case cases[] = {{0.3f, -0.8f, -0.8f}, {-0.9f, 0.2f, -0.9f}, {0.0f, 0.0f, 0.0f}, {-0.5f, 0.5f, -0.5f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(LargerMagnitude(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace engine
