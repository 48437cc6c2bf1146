/*
 * Checks the conversion of a 16-bit clip to another channel count, sample rate and pitch. The
 * table compares whole sample vectors, while the last test checks just the length for a range of
 * pitches. Both build their clips with MakeClip, whose data is interleaved, so a stereo frame
 * takes two entries.
 */
#include "platform/sdl/audio/PcmConvert.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>
#include <vector>

namespace sdlbackend {
namespace {

engine::AudioClip MakeClip(int channels, int rate, std::vector<std::int16_t> data) {
  engine::AudioClip clip;
  clip.name = "test";
  clip.channels = channels;
  clip.sampleRate = rate;
  clip.data = std::move(data);
  return clip;
}

struct ConvertCase {
  const char* name;
  int inChannels, inRate;
  std::vector<std::int16_t> input;
  int outChannels, outRate;
  double pitch;
  std::vector<std::int16_t> expected;
  // Test names show the case name rather than raw bytes.
  friend void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }
};

class PcmConvertTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(PcmConvertTest, ResamplesAndMapsChannels) {
  const ConvertCase& c = GetParam();
  const engine::AudioClip clip = MakeClip(c.inChannels, c.inRate, c.input);
  EXPECT_EQ(ConvertPcm(clip, c.outChannels, c.outRate, c.pitch), c.expected);
}

// The read position advances by inRate / outRate * pitch for each output frame. At half pitch
// three frames become six, read at 0, 0.5, 1, 1.5, 2 and 2.5; positions between frames are
// interpolated, and past the last frame its value is held, hence the second 200. The midpoint of
// 32767 and -32768 is -0.5, stored as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcmConvertTest,
    ::testing::Values(
        ConvertCase{
            "SameFormatCopies", 2, 44100, {1, -1, 2, -2, 3, -3}, 2, 44100, 1.0, {1, -1, 2, -2, 3, -3}},
        ConvertCase{
            "PitchTwoTakesEveryOtherFrame", 1, 44100, {0, 10, 20, 30, 40, 50}, 1, 44100, 2.0, {0, 20, 40}},
        ConvertCase{
            "PitchHalfInterpolates", 1, 44100, {0, 100, 200}, 1, 44100, 0.5, {0, 50, 100, 150, 200, 200}},
        ConvertCase{"HalfRateClipDoubles", 1, 22050, {0, 100}, 1, 44100, 1.0, {0, 50, 100, 100}},
        ConvertCase{"MonoToStereoDuplicates", 1, 44100, {7, -9}, 2, 44100, 1.0, {7, 7, -9, -9}},
        ConvertCase{"StereoToMonoAverages", 2, 44100, {100, 300, -50, -150}, 1, 44100, 1.0, {200, -100}},
        ConvertCase{
            "ExtremesStayInRange", 1, 44100, {32767, -32768}, 1, 44100, 0.5, {32767, -1, -32768, -32768}},
        ConvertCase{"EmptyClip", 2, 44100, {}, 2, 44100, 1.0, {}},
        ConvertCase{"NoChannels", 0, 44100, {1, 2}, 2, 44100, 1.0, {}}),
    [](const ::testing::TestParamInfo<ConvertCase>& info) { return std::string(info.param.name); });

TEST(PcmConvertLengthTest, LengthFollowsThePitch) {
  const engine::AudioClip clip = MakeClip(2, 44100, std::vector<std::int16_t>(44100 * 2, 5));
  for (double pitch : {0.25, 0.5, 1.0, 1.5, 3.0, 8.0}) {
    const auto out = ConvertPcm(clip, 2, 44100, pitch);
    const double seconds = static_cast<double>(out.size() / 2) / 44100.0;
    // The clip lasts exactly one second, so pitch 1.5 should give 29400 frames, or 0.667 s. One
    // frame of slack covers pitches that do not divide evenly, such as 8, which gives 5512.5.
    EXPECT_NEAR(seconds, 1.0 / pitch, 1.0 / 44100.0) << "pitch " << pitch;
  }
}

}  // namespace
}  // namespace sdlbackend
