/*
 * Checks how animation clips and controllers are read from JSON and how their tracks are sampled.
 * Malformed clips must fail with an error that names the file and the exact place in the JSON,
 * whereas loading through Resources gives null and logs that same place. Event functions are
 * checked against registered receivers during loading, so the receivers must be registered before
 * a clip with events is parsed. Well-formed clips are then checked for key formats, ordering,
 * easing and the hash of state names.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimationTestUtil.h"
#include "TestNames.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/resources/ContentError.h"

using namespace engine;
using animtest::AnimationTest;

namespace {

// One malformed clip and the error it must cause. The path is compared in full, the message only
// in part, so its wording may grow.
struct BadClip {
  const char* what;
  const char* json;
  const char* path;     // expected JSON path of the error
  const char* message;  // expected part of the message
};
// Prints the short description when a case fails, in place of raw pointers.
void PrintTo(const BadClip& c, std::ostream* os) {
  *os << c.what;
}

// Paths count array entries from 0: /tracks/BODY/rotation/1/0 is the time of the second key, here
// 0.2 after 0.5. A key written as an object is addressed by field name instead, as in /1/t. A
// missing field is reported at the path it would have had.
const BadClip kBadClips[] = {
    {"missing length", R"({"loop": true})", "/length", "missing clip length"},
    {"zero length", R"({"length": 0})", "/length", "more than 0"},
    {"misspelt key", R"({"length": 1, "lenght": 2})", "/lenght", "unknown field"},
    {"unknown property", R"({"length": 1, "tracks": {"BODY": {"rotate": [[0, 1]]}}})", "/tracks/BODY/rotate",
     "unknown property"},
    {"keys out of order", R"({"length": 1, "tracks": {"BODY": {"rotation": [[0.5, 1], [0.2, 2]]}}})",
     "/tracks/BODY/rotation/1/0", "time order"},
    {"key past the end",
     R"({"length": 1, "tracks": {"BODY": {"rotation": [{"t": 0, "v": 1}, {"t": 2, "v": 2}]}}})",
     "/tracks/BODY/rotation/1/t", "outside the clip"},
    {"unknown ease", R"({"length": 1, "tracks": {"A": {"scale": [[0, 1, "Bouncy"]]}}})",
     "/tracks/A/scale/0/2", "unknown ease 'Bouncy'"},
    {"ease on a toggle", R"({"length": 1, "tracks": {"A": {"active": [[0, true, "InQuad"]]}}})",
     "/tracks/A/active/0/2", "always step"},
    {"position of one number", R"({"length": 1, "tracks": {"A": {"position": [[0, 3]]}}})",
     "/tracks/A/position/0/1", "expected [x, y]"},
    {"bad colour", R"({"length": 1, "tracks": {"A": {"color": [[0, "#12345"]]}}})", "/tracks/A/color/0/1",
     "colour"},
    {"no keys", R"({"length": 1, "tracks": {"A": {"rotation": []}}})", "/tracks/A/rotation", "non-empty"},
    {"unknown event function", R"({"length": 1, "events": [{"t": 0, "function": "NoSuchReceiver"}]})",
     "/events/0/function", "'NoSuchReceiver'"},
    {"argument kind no receiver takes",
     R"({"length": 1, "events": [{"t": 0, "function": "SetHitDataIndex", "string": "3"}]})", "/events/0",
     "called with string but its receivers take int"},
    {"two arguments", R"({"length": 1, "events": [{"t": 0, "function": "SetPower", "int": 1, "float": 2}]})",
     "/events/0", "at most one"},
    {"fractional int", R"({"length": 1, "events": [{"t": 0, "function": "SetHitDataIndex", "int": 1.5}]})",
     "/events/0/int", "integer"},
    {"event past the end", R"({"length": 1, "events": [{"t": 1.5, "function": "Footstep"}]})", "/events/0/t",
     "outside the clip"},
    {"unknown event field", R"({"length": 1, "events": [{"t": 0, "function": "Footstep", "arg": 1}]})",
     "/events/0/arg", "unknown field"},
};

class BadClipTest : public ::testing::TestWithParam<BadClip> {
 protected:
  // Without registered receivers, valid names such as SetPower would also be refused as unknown,
  // and the argument checks would never be reached.
  void SetUp() override { animtest::RegisterTestReceivers(); }
};

TEST_P(BadClipTest, NamesTheFileAndTheKey) {
  const BadClip& c = GetParam();
  try {
    // The texts are all well-formed JSON, so the failure has to come from the clip's own checks
    // and not from the parser.
    AnimationClip::FromResource(Json::parse(c.json), "content/Anim/Bad.json");
    FAIL() << c.what << ": loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "content/Anim/Bad.json") << c.what;
    EXPECT_EQ(e.jsonPath(), c.path) << c.what << ": " << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, BadClipTest, ::testing::ValuesIn(kBadClips),
                         [](const ::testing::TestParamInfo<BadClip>& info) {
                           // Test names allow only letters, digits and underscores, so the
                           // descriptions with spaces have to be converted.
                           return testnames::TestName(info.param.what);
                         });

TEST_F(AnimationTest, ResourceWithUnknownEventFunctionFailsToLoadAndSaysWhere) {
  // Loading by resource name does not let the error escape: the caller gets null and the log
  // carries the file and path. Index 1 is the second event, so the first one was accepted.
  EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Bad/UnknownEvent"), nullptr);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "UnknownEvent.json: /events/1/function"));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "'NoSuchReceiver'"));
}

TEST_F(AnimationTest, ControllerFailsWhenAClipOrItsDefaultStateIsMissing) {
  EXPECT_EQ(Resources::Load<AnimatorController>("Animator/Bad/MissingClip"), nullptr);
  // The error is placed at the state's clip reference in the controller.
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "MissingClip.json: /states/Kick/clip"));

  struct Case {
    const char* json;
    const char* path;
  };
  // A default state that is absent and one that names no existing state are both reported at
  // /defaultState. With an empty state list the default cannot match either, yet the error points
  // at /states.
  const Case cases[] = {
      {R"({"defaultState": "Run", "states": {"Walk": "Anim/TestWalk"}})", "/defaultState"},
      {R"({"states": {"Walk": "Anim/TestWalk"}})", "/defaultState"},
      {R"({"defaultState": "Walk", "states": {"Walk": {"clip": "Anim/TestWalk", "speed": -1}}})",
       "/states/Walk/speed"},
      {R"({"defaultState": "Walk", "states": {"Walk": {"clip": "Anim/TestWalk", "sped": 1}}})",
       "/states/Walk/sped"},
      {R"({"defaultState": "Walk", "states": {}})", "/states"},
  };
  for (const Case& c : cases) {
    try {
      AnimatorController::FromResource(Json::parse(c.json), "Animator/X.json");
      ADD_FAILURE() << c.json << ": loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
}

TEST(AnimationTrackTest, SamplesLinearSteppedAndEasedSegments) {
  // The shape written on a key governs the segment that starts there. "step" on the key at 0.2
  // holds 20 until 0.3, and a key without a shape is linear.
  const auto clip = AnimationClip::FromResource(Json::parse(R"({"length": 0.5, "tracks": {"": {"rotation": [
      [0.1, 10], [0.2, 20, "step"], [0.3, 40, "InQuad"], [0.5, 80]]}}})"),
                                                "Anim/Sample.json");
  ASSERT_EQ(clip->tracks().size(), 1u);
  const AnimationTrack& track = clip->tracks()[0];
  struct Sample {
    float time;
    float value;
  };
  // At 0.15 the linear segment is half done: 10 + 0.5 * 10 = 15. At 0.4 the eased one is half done
  // too, but InQuad squares that to 0.25, giving 40 + 0.25 * 40 = 50.
  const Sample samples[] = {
      {0.0f, 10},                // before the first key: the first value
      {0.15f, 15},               // linear
      {0.2f, 20},  {0.25f, 20},  // held by "step"
      {0.3f, 40},  {0.4f, 50},   // InQuad at half way = a quarter of the way
      {0.5f, 80},
  };
  for (const Sample& s : samples)
    EXPECT_NEAR(track.Sample(s.time).x, s.value, 1e-4) << "t=" << s.time;
}

TEST(AnimationClipFormatTest, CompactAndObjectKeysReadAlikeAndEventsSortByTime) {
  // The events below name real receivers, so these must be known before the clip is parsed.
  animtest::RegisterTestReceivers();
  const auto clip = AnimationClip::FromResource(Json::parse(R"({
      "length": 1,
      "tracks": {
        "A": {"position": [[0, [1, 2]], {"t": 1, "v": [3, 4], "ease": "step"}], "scale": [[0, 2]]},
        ".": {"color": [[0, "#ff000080"], [1, [0, 1, 0]]]}
      },
      "events": [{"t": 0.5, "function": "Footstep"}, {"t": 0.2, "function": "SetHitDataIndex", "int": 7},
                 {"t": 0.5, "function": "SetPower", "float": 2}]
  })"),
                                                "content/Anim/Walk_Fast.json");
  // The name is the file name without its folder and extension.
  EXPECT_EQ(clip->name(), "Walk_Fast");
  // The text gives no loop field, so a clip plays once unless it says otherwise.
  EXPECT_FALSE(clip->loop());
  ASSERT_EQ(clip->paths().size(), 2u);
  EXPECT_EQ(clip->paths()[0], "");  // "." means the animated object; keys come sorted
  EXPECT_EQ(clip->paths()[1], "A");
  ASSERT_EQ(clip->tracks().size(), 3u);
  // Tracks follow the sorted paths, so the colour of the animated object comes first although "A"
  // stands first in the text.
  const AnimationTrack& color = clip->tracks()[0];
  EXPECT_NEAR(color.values[0].y, 0.0f, 1e-6);
  // The fourth hex pair is alpha: 80 is 128, so 128 / 255 or about 0.502. A colour given as three
  // numbers gets alpha 1.
  EXPECT_NEAR(color.values[0].w, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(color.values[1], Vector4(0, 1, 0, 1));
  const AnimationTrack& position = clip->tracks()[1];
  // A position fills x and y and leaves the other two components at 0.
  EXPECT_EQ(position.values[1], Vector4(3, 4, 0, 0));
  EXPECT_TRUE(position.shapes[1].step);
  EXPECT_EQ(clip->tracks()[2].values[0], Vector4(2, 2, 0, 0));  // one number scales x and y

  // Sorting moves the event at 0.2 to the front. The two at 0.5 keep the order of the text,
  // Footstep before SetPower.
  ASSERT_EQ(clip->events().size(), 3u);
  EXPECT_EQ(clip->events()[0].function, "SetHitDataIndex");
  EXPECT_EQ(clip->events()[0].argument.intValue, 7);
  EXPECT_EQ(clip->events()[1].function, "Footstep");
  EXPECT_EQ(clip->events()[2].function, "SetPower");
  EXPECT_FLOAT_EQ(clip->events()[2].argument.floatValue, 2.0f);
}

TEST(StateHashTest, IsThirtyTwoBitFnv1a) {
  // Checked by the compiler, so both functions must stay usable in constant expressions and agree
  // with each other.
  static_assert(Animator::StringToHash("Idle") == HashStateName("Idle"));
  struct Case {
    const char* name;
    std::uint32_t hash;
  };
  const Case cases[] = {{"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash(c.name)), c.hash) << c.name;
}

}  // namespace
