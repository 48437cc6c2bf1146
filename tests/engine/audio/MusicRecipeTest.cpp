/*
 * Checks how music recipes are read from JSON, from the whole document down to single step tokens.
 * One test follows a complete recipe through its sorted instruments, pattern rows, order and
 * duration. A parameterized suite parses single tokens, and another patches a valid recipe with
 * one mistake at a time and expects an error that names the offending key.
 */
#include "engine/audio/MusicRecipe.h"

#include "engine/audio/Note.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestNames.h"

namespace engine {
namespace {

TEST(MusicRecipeTest, ReadsInstrumentsPatternsAndOrder) {
  const auto recipe = nlohmann::json::parse(R"({
    "name": "tune", "bpm": 150, "stepsPerBeat": 2, "loop": false, "seed": 4, "volume": 0.6,
    "instruments": {
      "lead": { "wave": "square", "duty": 0.25 },
      "drum": { "wave": "sine", "freq": [150, 40, 0.1] }
    },
    "patterns": {
      "verse": { "lead": "C4 . - 72 | A4+C5+E5 . . -", "drum": ["x - x -", "x x . -"] },
      "quiet": { "drum": "x -" }
    },
    "order": ["verse", "quiet", "verse"]
  })")
                          .get<MusicRecipe>();

  EXPECT_EQ(recipe.name, "tune");
  EXPECT_FALSE(recipe.loop);
  ASSERT_EQ(recipe.instruments.size(), 2u);
  // Instruments and patterns are kept sorted by name, so indices are stable whatever the file order.
  EXPECT_EQ(recipe.instruments[0].name, "drum");
  EXPECT_EQ(recipe.instruments[1].name, "lead");
  ASSERT_EQ(recipe.patterns.size(), 2u);
  EXPECT_EQ(recipe.patterns[0].name, "quiet");
  EXPECT_EQ(recipe.patterns[1].name, "verse");
  // The order is stored as indices into the sorted patterns: quiet is 0 and verse is 1, so verse,
  // quiet, verse becomes 1, 0, 1.
  EXPECT_EQ(recipe.order, (std::vector<int>{1, 0, 1}));

  const MusicPattern& quiet = recipe.patterns[0];
  EXPECT_EQ(quiet.steps, 2);
  EXPECT_TRUE(quiet.rows[1].empty()) << "the lead rests through a pattern without its row";

  const MusicPattern& verse = recipe.patterns[1];
  // The bar sign in the lead row only separates groups and takes no step: four tokens on each side
  // make 8.
  EXPECT_EQ(verse.steps, 8);
  const auto& lead = verse.rows[1];
  ASSERT_EQ(lead.size(), 8u);
  EXPECT_EQ(lead[0].kind, StepKind::Play);
  EXPECT_DOUBLE_EQ(lead[0].pitches.at(0), MidiNoteToFrequency(60));
  EXPECT_EQ(lead[1].kind, StepKind::Hold);
  EXPECT_EQ(lead[2].kind, StepKind::Rest);
  EXPECT_DOUBLE_EQ(lead[3].pitches.at(0), MidiNoteToFrequency(72));
  EXPECT_EQ(lead[4].pitches.size(), 3u);
  // The drum row was given as two strings, joined into one.
  ASSERT_EQ(verse.rows[0].size(), 8u);
  // The second string continues at index 4, so index 5 is its second "x".
  EXPECT_EQ(verse.rows[0][5].kind, StepKind::Play);
  // A pitch of 0 stands for "x", the instrument's own freq.
  EXPECT_DOUBLE_EQ(verse.rows[0][5].pitches.at(0), 0.0);

  // Two verses of 8 steps and one quiet pattern of 2 make 18.
  EXPECT_EQ(recipe.TotalSteps(), 18);
  // A beat at 150 bpm lasts 60 / 150 = 0.4 s, and two steps share it; 18 steps of 0.2 s give the
  // 3.6 s below.
  EXPECT_DOUBLE_EQ(recipe.StepSeconds(), 0.2);
  EXPECT_DOUBLE_EQ(recipe.Duration(), 3.6);
}

struct StepCase {
  std::string token;
  StepKind kind;
  std::vector<int> midi;  // -1 for the instrument's own freq
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase; failures then show the token instead of raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << '"' << c.token << '"';
}

class MusicStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MusicStepTest, ParsesToken) {
  const MusicStep step = ParseMusicStep(GetParam().token, "row");
  EXPECT_EQ(step.kind, GetParam().kind);
  // Stops the test on a mismatch, since the loop indexes the expected list by the parsed one's
  // size.
  ASSERT_EQ(step.pitches.size(), GetParam().midi.size());
  for (std::size_t i = 0; i < step.pitches.size(); ++i) {
    const int midi = GetParam().midi[i];
    EXPECT_DOUBLE_EQ(step.pitches[i], midi < 0 ? 0.0 : MidiNoteToFrequency(midi));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, MusicStepTest,
    ::testing::Values(StepCase{".", StepKind::Hold, {}}, StepCase{"-", StepKind::Rest, {}},
                      StepCase{"x", StepKind::Play, {-1}}, StepCase{"D#5", StepKind::Play, {75}},
                      StepCase{"45", StepKind::Play, {45}},
                      StepCase{"C4+E4+G4", StepKind::Play, {60, 64, 67}},
                      StepCase{"x+C5", StepKind::Play, {-1, 72}}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
      // Test names may hold only letters, digits and underscores, so "." and "-" are named by
      // their kind, while playing steps add their token to stay distinct.
      const StepKind kind = info.param.kind;
      const char* what = kind == StepKind::Hold ? "hold" : kind == StepKind::Rest ? "rest" : "play";
      return kind == StepKind::Play ? testnames::TestName(what, info.param.token) : testnames::TestName(what);
    });

struct BadMusic {
  std::string change;  // merged over a valid recipe
  // A part of the expected error text, not necessarily all of it.
  std::string message;
};
void PrintTo(const BadMusic& c, std::ostream* os) {
  *os << c.change;
}

class MusicRecipeErrorTest : public ::testing::TestWithParam<BadMusic> {};

TEST_P(MusicRecipeErrorTest, NamesTheKey) {
  nlohmann::json json = nlohmann::json::parse(R"({
    "bpm": 120,
    "instruments": { "bass": { "wave": "saw" }, "hat": { "wave": "noise" } },
    "patterns": { "A": { "bass": "C2 . - G1", "hat": "x x x x" } },
    "order": ["A"]
  })");
  // A merge patch deletes a key whose value is null, merges objects and replaces anything else
  // whole. So {"bpm": null} leaves a recipe without bpm, while a new "bass" row leaves the "hat"
  // row as it was.
  json.merge_patch(nlohmann::json::parse(GetParam().change));
  try {
    (void)json.get<MusicRecipe>();
    // Reached when the bad recipe was accepted; it records the failure and leaves the test.
    FAIL() << "accepted " << json.dump();
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << "error was: " << error.what();
  }
}

// A bracketed index counts from 0. In a row given as one string it counts steps, so "H2" in "C2 .
// H2 G1" is bass[2]; in a row given as a list it can point at an element, so the number 5 is
// hat[1]. The case names are made from the messages, which therefore have to differ from one
// another.
INSTANTIATE_TEST_SUITE_P(
    Content, MusicRecipeErrorTest,
    ::testing::Values(
        BadMusic{R"({"bpm": null})", "bpm: is required"},
        BadMusic{R"({"bpm": 0})", "bpm: must be between 20 and 400"},
        BadMusic{R"({"stepsPerBeat": 0})", "stepsPerBeat: must be between 1 and 16"},
        BadMusic{R"({"instruments": null})", "instruments: is required"},
        BadMusic{R"({"instruments": {"bass": {"duration": 1}}})", "instruments.bass.duration: unknown key"},
        BadMusic{R"({"instruments": {"hat": {"wave": "hiss"}}})",
                 "instruments.hat.wave: unknown waveform 'hiss'"},
        BadMusic{R"({"patterns": {"A": {"drum": "x x x x"}}})",
                 "patterns.A.drum: no instrument is named 'drum'"},
        BadMusic{R"({"patterns": {"A": {"bass": "C2 . H2 G1"}}})", "patterns.A.bass[2]: 'H2' is not a note"},
        BadMusic{R"({"patterns": {"A": {"bass": "C2 200 . ."}}})",
                 "patterns.A.bass[1]: '200' is not a MIDI note"},
        BadMusic{R"({"patterns": {"A": {"bass": "C4+ . . ."}}})",
                 "patterns.A.bass[0]: 'C4+' has an empty note"},
        BadMusic{R"({"patterns": {"A": {"bass": "x . . ."}}})",
                 "patterns.A.bass[0]: 'x' plays the instrument's own freq, but instruments.bass has none"},
        BadMusic{R"({"patterns": {"A": {"hat": "x x x"}}})",
                 "patterns.A.hat: has 3 steps, but patterns.A.bass has 4"},
        BadMusic{R"({"patterns": {"A": {"hat": " | "}}})", "patterns.A.hat: has no steps"},
        BadMusic{R"({"patterns": {"A": {"hat": ["x x", 5]}}})",
                 "patterns.A.hat[1]: must be a string of steps"},
        BadMusic{R"({"patterns": {"B": 3}})", "patterns.B: must be an object of rows"},
        BadMusic{R"({"order": []})", "order: must be a non-empty list"},
        BadMusic{R"({"order": ["A", "Z"]})", "order[1]: no pattern is named 'Z'"},
        BadMusic{R"({"tempo": 90})", "tempo: unknown key"}),
    [](const ::testing::TestParamInfo<BadMusic>& info) { return testnames::TestName(info.param.message); });

}  // namespace
}  // namespace engine
