/*
 * Records control frames into an InputLoop and checks that they play back equal, in order, and
 * from the start again after the last. Nothing plays while a recording is open, a recording closes
 * itself at the frame limit, and a new one replaces the old.
 */
#include <gtest/gtest.h>

#include "battle/training/InputLoop.h"
#include "engine/input/ControlNames.h"

namespace {

class TrainingInputLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    names.AddAxis("Horizontal");
    names.AddButton("ATK");
  }
  // Frame `i` of a recording: the stick at a value no other frame has, ATK down on every third.
  engine::ControlFrame FrameNo(int i) const {
    engine::ControlFrame f(names);
    // The stick value comes round every 200 frames and ATK every 3, so a whole frame repeats only
    // after 600, the length of a full recording. Index 0 is the first axis and the first button
    // added in SetUp.
    f.SetAxis(0, static_cast<float>(i % 200) / 200.0f - 0.5f);
    f.SetHeld(0, i % 3 == 0);
    f.SetDown(0, i % 3 == 0);
    return f;
  }
  engine::ControlNames names;
};

TEST_F(TrainingInputLoopTest, PlaysTheRecordedFramesInOrderAgainAndAgain) {
  InputLoop loop;
  loop.StartRecording();
  for (int i = 0; i < 7; ++i)
    loop.Record(FrameNo(i));
  EXPECT_EQ(loop.Next(), nullptr);  // nothing plays while it records
  loop.StopRecording();
  ASSERT_EQ(loop.length(), 7);
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < 7; ++i) {
      const engine::ControlFrame* played = loop.Next();
      ASSERT_NE(played, nullptr);
      EXPECT_EQ(*played, FrameNo(i)) << "pass " << pass << " frame " << i;
    }
  }
}

TEST_F(TrainingInputLoopTest, RecordingStopsByItselfAfterTenSeconds) {
  InputLoop loop;
  loop.StartRecording();
  for (int i = 0; i < InputLoop::kMaxFrames + 50; ++i)
    loop.Record(FrameNo(i));
  EXPECT_FALSE(loop.recording());
  EXPECT_EQ(loop.length(), 600);
  // Moves on two frames so that Rewind() has something to undo.
  loop.Next();
  loop.Next();
  loop.Rewind();
  EXPECT_EQ(*loop.Next(), FrameNo(0));
}

TEST_F(TrainingInputLoopTest, ANewRecordingReplacesTheOld) {
  InputLoop loop;
  loop.StartRecording();
  loop.Record(FrameNo(1));
  loop.StopRecording();
  loop.StartRecording();
  loop.Record(FrameNo(5));
  loop.Record(FrameNo(6));
  loop.StopRecording();
  EXPECT_EQ(loop.length(), 2);
  EXPECT_EQ(*loop.Next(), FrameNo(5));
}

}  // namespace
