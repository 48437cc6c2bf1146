/*
 * Checks note-name parsing against a table of valid and rejected spellings, and the conversion
 * from MIDI number to frequency at four known notes. The parser cases are parameters of one test
 * that compares optionals, so a rejected name is an expected value like the others.
 */
#include "engine/audio/Note.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestNames.h"

namespace engine {
namespace {

struct NoteCase {
  std::string text;
  // nullopt means the parser must refuse the text.
  std::optional<int> midi;
};
// GoogleTest finds this overload by argument-dependent lookup and prints it on failure instead of
// raw bytes.
void PrintTo(const NoteCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class NoteNameTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteNameTest, ParsesToMidiNumber) {
  EXPECT_EQ(ParseNoteName(GetParam().text), GetParam().midi) << GetParam().text;
}

// An accidental keeps the written octave, so Cb4 is 59 and B#3 is 60. G#9 would be 128 and Cb-1
// would be -1, both outside 0 to 127.
INSTANTIATE_TEST_SUITE_P(Names, NoteNameTest,
                         ::testing::Values(NoteCase{"C4", 60}, NoteCase{"A4", 69}, NoteCase{"D#5", 75},
                                           NoteCase{"Bb3", 58}, NoteCase{"Cb4", 59}, NoteCase{"B#3", 60},
                                           NoteCase{"C-1", 0}, NoteCase{"G9", 127},
                                           NoteCase{"G#9", std::nullopt}, NoteCase{"Cb-1", std::nullopt},
                                           NoteCase{"H4", std::nullopt}, NoteCase{"c4", std::nullopt},
                                           NoteCase{"C", std::nullopt}, NoteCase{"C#", std::nullopt},
                                           NoteCase{"C4x", std::nullopt}, NoteCase{"C10", std::nullopt},
                                           NoteCase{"", std::nullopt}),
                         [](const ::testing::TestParamInfo<NoteCase>& info) {
                           std::string text;  // "C#" and "C" must not both read "C"
                           for (const char c : info.param.text)
                             text += c == '#' ? std::string("sharp") : std::string(1, c);
                           return testnames::TestName(text);
                         });

// Twelve notes double the frequency: 57 is 69 - 12, so 220 Hz. Note 60 gives 440 * 2^(-9/12),
// about 261.6256.
TEST(NoteFrequencyTest, FollowsEqualTemperamentAroundA440) {
  EXPECT_DOUBLE_EQ(MidiNoteToFrequency(69), 440.0);
  EXPECT_DOUBLE_EQ(MidiNoteToFrequency(57), 220.0);
  EXPECT_DOUBLE_EQ(MidiNoteToFrequency(81), 880.0);
  EXPECT_NEAR(MidiNoteToFrequency(60), 261.6256, 1e-3);
}

}  // namespace
}  // namespace engine
