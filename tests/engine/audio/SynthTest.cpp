/*
 * Renders recipes to clips and measures the samples: length, peak, loudness and zero crossings,
 * where crossings stand in for pitch. Most tests build a small JSON recipe whose result can be
 * worked out by hand, render it, and compare a window of the clip with that figure. Effects go
 * through the Sfx helper or RenderJson, and music goes through RenderJson or a MusicRecipe.
 * Tolerances leave room for short fades and for waves cut off at window edges. A few tests load
 * real content files, so editing those recipes can change the results here.
 */
#include "engine/audio/Synth.h"

#include "AudioTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "TestNames.h"

namespace engine {
namespace {

using audiotest::Peak;
using audiotest::Rms;
using audiotest::ZeroCrossings;

// The ceiling as a 16-bit sample level, with one step added so that rounding in the renderer does
// not fail the peak checks.
constexpr int kCeilingLevel = static_cast<int>(Synth::kCeiling * 32767.0f + 1.0f);

// A recipe that the reader rejects throws here, so the test fails before anything is rendered.
SfxRecipe Sfx(const std::string& json) {
  return nlohmann::json::parse(json).get<SfxRecipe>();
}

struct LengthCase {
  std::string layers;
  int sampleRate;
  double seconds;
};
void PrintTo(const LengthCase& c, std::ostream* os) {
  *os << c.layers << " at " << c.sampleRate << " Hz";
}

class SfxLengthTest : public ::testing::TestWithParam<LengthCase> {};

// The expected length is the latest end among the layers, delay included, rounded to the nearest
// frame. Length() gets one frame of slack because the exact duration may fall between two frames.
TEST_P(SfxLengthTest, ClipLastsUntilTheLastLayerEnds) {
  const SfxRecipe recipe = Sfx(R"({"name": "probe", "layers": )" + GetParam().layers + "}");
  const AudioClip clip = Synth::Render(recipe, GetParam().sampleRate);
  EXPECT_EQ(clip.name, "probe");
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.sampleRate, GetParam().sampleRate);
  EXPECT_EQ(clip.Samples(),
            static_cast<std::size_t>(std::llround(GetParam().seconds * GetParam().sampleRate)));
  EXPECT_NEAR(clip.Length(), GetParam().seconds, 1.0 / GetParam().sampleRate);
}

// In the third case the delayed layer ends last, at 0.3 + 0.2 = 0.5 s, which is 24000 frames at
// 48000 Hz. In the fourth the first layer outlasts the second, 0.7 s against 0.3 s, so taking the
// end of the last listed layer would fail.
INSTANTIATE_TEST_SUITE_P(
    Layers, SfxLengthTest,
    ::testing::Values(LengthCase{R"([{"freq": 440, "duration": 0.25}])", 44100, 0.25},
                      LengthCase{R"([{"freq": 440, "duration": 0.25}])", 22050, 0.25},
                      LengthCase{R"([{"freq": 440, "duration": 0.1}, {"wave": "noise", "delay": 0.3,
                                     "duration": 0.2}])",
                                 48000, 0.5},
                      LengthCase{R"([{"freq": 440, "duration": 0.7}, {"wave": "noise", "delay": 0.1,
                                     "duration": 0.2}])",
                                 8000, 0.7}),
    [](const ::testing::TestParamInfo<LengthCase>& info) {
      return testnames::TestName(info.param.sampleRate, "Hz", info.param.seconds, "s");
    });

struct MusicLengthCase {
  double bpm;
  int stepsPerBeat;
  int patternSteps;
  int orderLength;
  int sampleRate;
};
void PrintTo(const MusicLengthCase& c, std::ostream* os) {
  *os << c.bpm << " bpm, " << c.stepsPerBeat << " steps a beat, " << c.patternSteps << " steps, "
      << c.orderLength << " patterns, " << c.sampleRate << " Hz";
}

class MusicLengthTest : public ::testing::TestWithParam<MusicLengthCase> {};

TEST_P(MusicLengthTest, ClipLengthFollowsTempoStepsAndOrder) {
  const MusicLengthCase& c = GetParam();
  std::string row;
  // Alternates a note with a hold, so the row has exactly patternSteps entries and an odd count
  // ends on a fresh note.
  for (int i = 0; i < c.patternSteps; ++i)
    row += i % 2 == 0 ? "C3 " : ". ";
  nlohmann::json json = {{"bpm", c.bpm},
                         {"stepsPerBeat", c.stepsPerBeat},
                         {"instruments", {{"pad", {{"wave", "triangle"}}}}},
                         {"patterns", {{"P", {{"pad", row}}}}},
                         {"order", std::vector<std::string>(static_cast<std::size_t>(c.orderLength), "P")}};
  const AudioClip clip = Synth::Render(json.get<MusicRecipe>(), c.sampleRate);
  // A step lasts 60 / (bpm * stepsPerBeat) seconds. At 120 bpm with 4 steps a beat that is 0.125
  // s, so 4 patterns of 16 steps last 8 s.
  const double seconds = c.orderLength * c.patternSteps * 60.0 / (c.bpm * c.stepsPerBeat);
  EXPECT_EQ(clip.sampleRate, c.sampleRate);
  EXPECT_EQ(clip.Samples(), static_cast<std::size_t>(std::llround(seconds * c.sampleRate)));
}

// The last case has a length that is not a whole number of frames: 35 steps at 133 bpm last
// 5.26316 s, or 252631.58 frames, and must round to 252632. Rounding each step or pattern on its
// own could drift away from that.
INSTANTIATE_TEST_SUITE_P(
    Tempos, MusicLengthTest,
    ::testing::Values(MusicLengthCase{120, 4, 16, 4, 44100}, MusicLengthCase{140, 4, 16, 8, 44100},
                      MusicLengthCase{90, 2, 12, 3, 22050}, MusicLengthCase{133, 3, 7, 5, 48000}),
    [](const ::testing::TestParamInfo<MusicLengthCase>& info) {
      const MusicLengthCase& c = info.param;
      return testnames::TestName(c.bpm, "bpm", c.stepsPerBeat, "per_beat", c.patternSteps, "steps",
                                 c.orderLength, "patterns", c.sampleRate, "Hz");
    });

// The length cases render at 8000 and 48000 Hz, so the accepted range includes those, while 4000
// and 400000 lie outside it.
TEST(SynthTest, RejectsSampleRatesOutsideTheSupportedRange) {
  const SfxRecipe recipe = Sfx(R"({"layers": [{"freq": 440, "duration": 0.1}]})");
  for (int rate : {0, -44100, 4000, 400000}) {
    EXPECT_THROW(Synth::Render(recipe, rate), std::invalid_argument) << rate;
  }
}

class LoudMixTest : public ::testing::TestWithParam<std::string> {};

// Checks the peak from both sides. The upper bound alone would also accept a silent clip, so the
// peak must come within 40 sample steps of the ceiling. The loudness check then rules out a single
// spike over a near-silent mix.
TEST_P(LoudMixTest, PeakStaysAtTheCeilingWithoutSilencingTheMix) {
  const AudioClip clip = Synth::RenderJson(nlohmann::json::parse(GetParam()));
  const int peak = Peak(clip);
  EXPECT_LE(peak, kCeilingLevel);
  // The mix was scaled down to the ceiling, not collapsed by bad numbers.
  EXPECT_GE(peak, kCeilingLevel - 40);
  EXPECT_GT(Rms(clip, 0, 0, clip.Length()), 0.05);
}

// Each recipe stacks gains of 8 on extreme settings: cutoffs at both ends, a very narrow pulse,
// deep fast vibrato and arpeggio jumps of four octaves either way. In the music recipe a step
// lasts 60 / (400 * 16) s, about 9.4 ms, against a release of 2 s.
INSTANTIATE_TEST_SUITE_P(Recipes, LoudMixTest,
                         ::testing::Values(
                             R"({"volume": 8, "layers": [
              {"wave": "noise", "duration": 0.3, "volume": 8},
              {"wave": "square", "duty": 0.05, "freq": [20000, 30], "duration": 0.3, "volume": 8},
              {"wave": "saw", "freq": 1, "highpass": 20000, "duration": 0.3, "volume": 8},
              {"wave": "sine", "freq": 60, "lowpass": 1, "duration": 0.3, "volume": 8, "pan": 1}]})",
                             R"({"loop": true, "volume": 8, "layers": [
              {"wave": "triangle", "freq": 5000, "vibrato": {"depth": 24, "rate": 100}, "duration": 0.01,
               "volume": 8},
              {"wave": "saw", "freq": "G9", "arpeggio": {"steps": [48, -48], "rate": 200}, "duration": 0.2,
               "volume": 8}]})",
                             R"({"bpm": 400, "stepsPerBeat": 16, "volume": 8,
            "instruments": {"a": {"wave": "saw", "volume": 8, "envelope": {"release": 2}},
                            "b": {"wave": "noise", "volume": 8}},
            "patterns": {"P": {"a": "C2+E2+G2+C3+E3+G3 . C8+G9 .", "b": "x x x x"}},
            "order": ["P", "P", "P"]})"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Parameters are raw JSON text, so the name is rebuilt from the parsed
                           // recipe. One without layers is taken as music and must have a bpm.
                           const nlohmann::json recipe = nlohmann::json::parse(info.param);
                           if (!recipe.contains("layers"))
                             return testnames::TestName("music", recipe["bpm"], "bpm");
                           return testnames::TestName(
                               recipe.value("loop", false) ? "looped_effect" : "effect",
                               recipe["layers"].size(), "layers");
                         });

// Scaling must only reduce a mix, not raise it: a volume of 0.25 has to peak near 8192 of 32767,
// give or take about 328. It also shows that a centred layer reaches each channel at its full
// volume.
TEST(SynthTest, QuietRecipesKeepTheirLevel) {
  const AudioClip clip = Synth::Render(Sfx(R"({"layers": [{"wave": "sine", "freq": 440, "duration": 0.2,
                                                 "volume": 0.25}]})"));
  EXPECT_NEAR(Peak(clip), 0.25 * 32767, 0.01 * 32767);
}

class DeterminismTest : public ::testing::TestWithParam<std::string> {};

// Equal samples from two renders show that no random state carries over between calls. The last
// check needs a recipe whose output depends on the seed, so a file without noise does not belong
// in this list.
TEST_P(DeterminismTest, SameRecipeGivesSameSamplesAndTheSeedChangesNoise) {
  nlohmann::json json = audiotest::LoadContentJson(GetParam());
  const AudioClip first = Synth::RenderJson(json);
  const AudioClip second = Synth::RenderJson(json);
  EXPECT_EQ(first.data, second.data);
  json["seed"] = json.value("seed", 0) + 1;
  EXPECT_NE(Synth::RenderJson(json).data, first.data);
}

INSTANTIATE_TEST_SUITE_P(Content, DeterminismTest,
                         ::testing::Values("Audio/punch_hit.json", "Audio/whoosh.json",
                                           "Audio/battle_loop.json"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return testnames::TestName(info.param);
                         });

struct SlideCase {
  std::string wave;
  double from;
  double to;
  std::string curve;
};
void PrintTo(const SlideCase& c, std::ostream* os) {
  *os << c.wave << " " << c.from << " to " << c.to << " " << c.curve;
}

// Zero crossings expected from a tone whose frequency moves over `duration` (two per cycle).
double ExpectedCrossings(const SlideCase& c, double duration, double begin, double end) {
  // Cycles completed by time t, the integral of the frequency. For a linear slide from 200 to 1600
  // Hz over 1 s, the first 0.1 s gives 200 * 0.1 + 1400 * 0.01 / 2 = 27 cycles, hence 54
  // crossings.
  const auto cycles = [&](double t) {
    // A constant tone needs its own branch: in the exponential formula k would be log(1) = 0 and
    // the result 0 / 0.
    if (c.from == c.to) return c.from * t;
    if (c.curve == "linear") return c.from * t + (c.to - c.from) * t * t / (2 * duration);
    // Growth rate that takes the frequency from c.from to c.to in exactly `duration` seconds. Both
    // frequencies must be above zero.
    const double k = std::log(c.to / c.from) / duration;
    return c.from * (std::exp(k * t) - 1) / k;
  };
  return 2 * (cycles(end) - cycles(begin));
}

class PitchSlideTest : public ::testing::TestWithParam<SlideCase> {};

// Measures only the first and last 0.1 s, where the two curves differ most clearly from a constant
// tone. Attack and release are set to 0 to keep the level up in both windows.
TEST_P(PitchSlideTest, FrequencyFollowsTheSlide) {
  const SlideCase& c = GetParam();
  const double duration = 1.0;
  // The extra braces around the layer make "layers" a list with one object, which is the form the
  // reader requires.
  nlohmann::json json = {{"layers",
                          {{{"wave", c.wave},
                            {"freq", {c.from, c.to}},
                            {"slide", c.curve},
                            {"envelope", {{"attack", 0}, {"release", 0}}},
                            {"duration", duration}}}}};
  const AudioClip clip = Synth::RenderJson(json);
  const int first = ZeroCrossings(clip, 0, 0, 0.1);
  const int last = ZeroCrossings(clip, 0, 0.9, 1.0);
  EXPECT_NEAR(first, ExpectedCrossings(c, duration, 0, 0.1), 3);
  EXPECT_NEAR(last, ExpectedCrossings(c, duration, 0.9, 1.0), 3);
  // A coarse check of direction that does not rely on the formula above. It needs a wide slide:
  // 300 to 1200 Hz exponentially gives about 64 crossings at the start and 224 at the end, just
  // over the factor of 3.
  if (c.to > c.from) {
    EXPECT_GT(last, 3 * first);
  } else if (c.to < c.from) {
    EXPECT_GT(first, 3 * last);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Waves, PitchSlideTest,
    ::testing::Values(SlideCase{"sine", 200, 1600, "exp"}, SlideCase{"sine", 200, 1600, "linear"},
                      SlideCase{"triangle", 1600, 200, "exp"}, SlideCase{"saw", 1600, 200, "linear"},
                      SlideCase{"square", 300, 1200, "exp"}, SlideCase{"sine", 440, 440, "exp"}),
    [](const ::testing::TestParamInfo<SlideCase>& info) {
      const SlideCase& c = info.param;
      return testnames::TestName(c.wave, c.from, "to", c.to, c.curve);
    });

// An offset of 12 semitones doubles 220 Hz to 440 Hz. In a 0.1 s step that is 22 and then 44
// cycles, or 44 and 88 crossings. The third window shows the steps starting over after the last
// one.
TEST(SynthTest, ArpeggioStepsThroughItsOffsets) {
  const AudioClip clip = Synth::Render(Sfx(R"({"layers": [{"wave": "sine", "freq": 220, "duration": 0.4,
      "arpeggio": {"steps": [0, 12], "rate": 10}, "envelope": {"attack": 0, "release": 0}}]})"));
  // 0.1 s per step: 220 Hz, 440 Hz, 220 Hz, 440 Hz.
  EXPECT_NEAR(ZeroCrossings(clip, 0, 0.0, 0.1), 44, 3);
  EXPECT_NEAR(ZeroCrossings(clip, 0, 0.1, 0.2), 88, 3);
  EXPECT_NEAR(ZeroCrossings(clip, 0, 0.2, 0.3), 44, 3);
}

// Largest |sample| of the left channel in a 4 ms window around `seconds`, as a fraction of full scale.
double LevelAt(const AudioClip& clip, double seconds) {
  // At the 2 kHz used by the envelope cases a cycle lasts 0.5 ms, so the window holds about eight.
  // Its peak therefore follows the envelope and not the phase of the wave.
  int peak = 0;
  for (std::size_t i = audiotest::FrameAt(clip, seconds - 0.002);
       i < audiotest::FrameAt(clip, seconds + 0.002); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(clip.At(i, 0))));
  }
  return peak / 32767.0;
}

struct EnvelopeCase {
  std::string layer;                              // a 2 kHz sine at volume 0.5 plus these keys
  // Levels are relative to the layer's peak, and the test multiplies them by the volume of 0.5
  // before comparing.
  std::vector<std::pair<double, double>> levels;  // (seconds, expected level before the 0.5 volume)
};
void PrintTo(const EnvelopeCase& c, std::ostream* os) {
  *os << c.layer;
}

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTest, LevelFollowsAttackDecaySustainRelease) {
  const AudioClip clip = Synth::Render(
      Sfx(R"({"layers": [{"wave": "sine", "freq": 2000, "volume": 0.5, )" + GetParam().layer + "}]}"));
  for (const auto& [seconds, level] : GetParam().levels) {
    EXPECT_NEAR(LevelAt(clip, seconds), 0.5 * level, 0.02) << "at " << seconds << " s";
  }
}

// In the first case the attack peaks at 0.1 s, the decay is halfway from 1 to 0.5 at 0.15 s
// (0.75), and the release starts at 0.5 - 0.1 = 0.4 s, so it has halved the sustain to 0.25 at
// 0.45 s. The release lies inside the duration and does not extend it. In the last case a 0.5 s
// attack taken literally would reach only 0.006 after 3 ms; the expected 0.95 means it is cut
// short to fit the 0.01 s layer.
INSTANTIATE_TEST_SUITE_P(
    Shapes, EnvelopeTest,
    ::testing::Values(
        EnvelopeCase{
            R"("duration": 0.5, "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.1})",
            {{0.05, 0.5}, {0.1, 1.0}, {0.15, 0.75}, {0.3, 0.5}, {0.45, 0.25}, {0.499, 0.0}}},
        // A release as long as the layer still lets the attack through first.
        EnvelopeCase{R"("duration": 0.1, "envelope": {"attack": 0, "release": 0.1})",
                     {{0.01, 0.93}, {0.05, 0.5}}},
        EnvelopeCase{R"("duration": 0.01, "envelope": {"attack": 0.5, "release": 0.01})", {{0.003, 0.95}}}),
    [](const ::testing::TestParamInfo<EnvelopeCase>& info) {
      // The name is the text before the first comma, which is the duration, so each row must begin
      // with a duration of its own.
      return testnames::TestName(info.param.layer.substr(0, info.param.layer.find(", ")));
    });

struct FilterCase {
  std::string plain;      // a layer
  std::string filtered;   // the same layer through a filter
  bool compareCrossings;  // else compare loudness
};
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.filtered;
}

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

// The fixed seed gives both renders the same noise, which leaves the filter as the only difference
// between them.
TEST_P(FilterTest, FilterRemovesTheBandItCuts) {
  const auto render = [](const std::string& layer) {
    return Synth::Render(Sfx(R"({"seed": 1, "layers": [)" + layer + "]}"));
  };
  const AudioClip plain = render(GetParam().plain);
  const AudioClip filtered = render(GetParam().filtered);
  if (GetParam().compareCrossings) {
    // Noise is judged by crossings because a low-pass changes how quickly it varies as well as how
    // loud it is.
    EXPECT_LT(ZeroCrossings(filtered, 0, 0, 0.3), ZeroCrossings(plain, 0, 0, 0.3) / 5);
  } else {
    // Skips the first 0.05 s so that the start of the sound and the filter's settling do not
    // count. The filtered tone must be at least 20 dB quieter.
    EXPECT_LT(Rms(filtered, 0, 0.05, 0.3), Rms(plain, 0, 0.05, 0.3) / 10);
  }
}

// The plain and filtered layers in a row must match in everything but the filter key, or the
// comparison measures something else.
INSTANTIATE_TEST_SUITE_P(
    Cuts, FilterTest,
    ::testing::Values(
        // Low-passed noise crosses zero far less often than white noise.
        FilterCase{R"({"wave": "noise", "duration": 0.3})",
                   R"({"wave": "noise", "lowpass": 100, "duration": 0.3})", true},
        // A high-pass well above a low tone leaves little of it.
        FilterCase{R"({"wave": "sine", "freq": 100, "duration": 0.3, "volume": 0.5})",
                   R"({"wave": "sine", "freq": 100, "highpass": 5000, "duration": 0.3, "volume": 0.5})",
                   false},
        // A sliding cutoff that ends low has removed the high tone by the end.
        FilterCase{R"({"wave": "sine", "freq": 6000, "duration": 0.3, "volume": 0.5})",
                   R"({"wave": "sine", "freq": 6000, "lowpass": [200, 100], "duration": 0.3, "volume": 0.5})",
                   false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) {
      const nlohmann::json filtered = nlohmann::json::parse(info.param.filtered);
      // The parsed JSON is const, and operator[] on a const object requires the key to exist, so
      // every row needs a lowpass or a highpass.
      const char* cut = filtered.contains("lowpass") ? "lowpass" : "highpass";
      return testnames::TestName(filtered["wave"].get<std::string>(), cut, filtered[cut].dump());
    });

struct PanCase {
  double pan;
  double leftShare;  // expected left RMS / (left + right)
};
void PrintTo(const PanCase& c, std::ostream* os) {
  *os << "pan " << c.pan;
}

class PanTest : public ::testing::TestWithParam<PanCase> {};

// The delay must be exact silence in both channels, hence the comparison with 0.0 and no
// tolerance. Loudness is then measured over the 0.2 s in which the layer sounds.
TEST_P(PanTest, LayerIsPlacedAndDelayed) {
  nlohmann::json json = {
      {"layers",
       {{{"wave", "saw"}, {"freq", 220}, {"delay", 0.1}, {"duration", 0.2}, {"pan", GetParam().pan}}}}};
  const AudioClip clip = Synth::RenderJson(json);
  EXPECT_EQ(Rms(clip, 0, 0, 0.1), 0.0);
  EXPECT_EQ(Rms(clip, 1, 0, 0.1), 0.0);
  const double left = Rms(clip, 0, 0.1, 0.3);
  const double right = Rms(clip, 1, 0.1, 0.3);
  // Stops the test before the division if the layer is missing or far too quiet, since 0 / 0 would
  // say nothing about the pan.
  ASSERT_GT(left + right, 0.1);
  EXPECT_NEAR(left / (left + right), GetParam().leftShare, 0.01);
}

// Panning lowers the far side and leaves the near side at full level. At 0.5 the left is halved,
// so its share is 0.5 / (0.5 + 1) = 1/3. An equal-power law would give about 0.29 and fail.
INSTANTIATE_TEST_SUITE_P(Pans, PanTest,
                         ::testing::Values(PanCase{-1, 1.0}, PanCase{0, 0.5}, PanCase{1, 0.0},
                                           PanCase{0.5, 1.0 / 3}),
                         [](const ::testing::TestParamInfo<PanCase>& info) {
                           return testnames::TestName("pan", info.param.pan);
                         });

struct EdgeCase {
  std::string name;
  std::string json;
};
void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class ClickFreeTest : public ::testing::TestWithParam<EdgeCase> {};

// Both channels must begin and end within 2 % of full scale, about 655 sample steps. The loudness
// check at the end keeps a silent clip from passing.
TEST_P(ClickFreeTest, SoundStartsAndEndsNearSilence) {
  const AudioClip clip = Synth::RenderJson(nlohmann::json::parse(GetParam().json));
  // Must come before the subtraction below: with no samples, the unsigned count minus 1 would wrap
  // to a huge index.
  ASSERT_GT(clip.Samples(), 2u);
  const std::size_t last = clip.Samples() - 1;
  for (int channel : {0, 1}) {
    EXPECT_LE(std::abs(clip.At(0, channel)), 0.02 * 32767) << GetParam().name;
    EXPECT_LE(std::abs(clip.At(last, channel)), 0.02 * 32767) << GetParam().name;
  }
  EXPECT_GT(Rms(clip, 0, 0, clip.Length()), 0.1) << GetParam().name;
}

// Both sounds ask for no attack and no release on a square wave, which would otherwise start and
// stop at full level, so the renderer has to add its own short fades. The music case holds its
// note to the last step and turns looping off, so the clip's end really is the end of the note.
INSTANTIATE_TEST_SUITE_P(
    Edges, ClickFreeTest,
    ::testing::Values(EdgeCase{"hard square", R"({"layers": [{"wave": "square", "freq": 200, "duration": 0.2,
                                                  "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})"},
                      EdgeCase{"held music note", R"({"bpm": 120, "loop": false,
                          "instruments": {"organ": {"wave": "square", "envelope": {"attack": 0, "release": 0}}},
                          "patterns": {"P": {"organ": "C4 . . ."}}, "order": ["P"]})"}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return testnames::TestName(info.param.name); });

// Largest difference between neighbouring frames of the left channel.
int LargestStep(const AudioClip& clip) {
  // Stays 0 for a clip with fewer than two frames.
  int largest = 0;
  for (std::size_t i = 1; i < clip.Samples(); ++i) {
    largest = std::max(largest, std::abs(clip.At(i, 0) - clip.At(i - 1, 0)));
  }
  return largest;
}

TEST(SynthTest, LoopingEffectJoinsItsEndToItsStart) {
  // Frequencies chosen so neither tone is near zero at the 0.5 s end: a naive loop would jump there.
  const AudioClip loop = Synth::Render(Sfx(R"({"loop": true, "layers": [
      {"wave": "sine", "freq": 230.3, "duration": 0.5, "envelope": {"attack": 0, "release": 0}},
      {"wave": "sine", "freq": 331.7, "duration": 0.5, "volume": 0.5}]})"));
  // When the clip repeats, the first frame follows the last. That jump is measured against the
  // steps the waveform makes anyway, since a loop need not pass through zero to be smooth. The
  // 230.3 Hz tone completes 115.15 cycles in 0.5 s and so stops well away from a zero crossing.
  const int seam = std::abs(loop.At(0, 0) - loop.At(loop.Samples() - 1, 0));
  EXPECT_LE(seam, 2 * LargestStep(loop));
}

// Complements the seam test: fading both ends to silence would also join them smoothly, but it
// would leave an audible dip at each repeat.
TEST(SynthTest, LoopingEffectKeepsItsLevelAcrossTheSeam) {
  // Ratio of the loudness in the first 2 ms to that in the middle. Noise holds a steady level, so
  // a ratio near 1 means there is no fade at the start.
  const auto startToMiddle = [](bool loop) {
    nlohmann::json json = {
        {"loop", loop},
        {"layers", {{{"wave", "noise"}, {"duration", 0.5}, {"envelope", {{"attack", 0}, {"release", 0}}}}}}};
    const AudioClip clip = Synth::RenderJson(json);
    return Rms(clip, 0, 0, 0.002) / Rms(clip, 0, 0.2, 0.3);
  };
  EXPECT_GT(startToMiddle(true), 0.8);
  // A one-shot fades in instead.
  EXPECT_LT(startToMiddle(false), 0.5);
}

// Expected sound in the first two of the row's four steps, which is where a note carried over from
// the end would be heard.
struct WrapCase {
  std::string row;
  bool loop;
  bool soundInFirstStep;
  bool soundInSecondStep;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << '"' << c.row << '"' << (c.loop ? " looped" : " once");
}

class MusicWrapTest : public ::testing::TestWithParam<WrapCase> {};

// At 60 bpm with 4 steps a beat the four steps fill a clip of exactly 1 s. With full sustain and
// no release, a note sounds at a steady level until a rest or another note ends it, so each step
// is clearly loud or silent.
TEST_P(MusicWrapTest, NotesRingingPastTheEndContinueAtTheStartOfALoop) {
  const WrapCase& c = GetParam();
  nlohmann::json json = {
      {"bpm", 60},
      {"stepsPerBeat", 4},
      {"loop", c.loop},
      {"instruments",
       {{"bell", {{"wave", "sine"}, {"envelope", {{"attack", 0}, {"sustain", 1}, {"release", 0}}}}}}},
      {"patterns", {{"P", {{"bell", c.row}}}}},
      {"order", {"P"}}};
  const AudioClip clip = Synth::RenderJson(json);
  // Steps are 0.25 s; skip the few milliseconds of fade around each boundary.
  EXPECT_EQ(Rms(clip, 0, 0.01, 0.24) > 0.1, c.soundInFirstStep) << c.row;
  EXPECT_EQ(Rms(clip, 0, 0.26, 0.49) > 0.1, c.soundInSecondStep) << c.row;
}

// In the first row A4 starts in step 3 and is held through step 4. Looped, the leading hold
// continues it into step 1 and the rest ends it in step 2; played once, the leading hold has no
// note to extend. The third row starts with a rest, which cuts the note at the seam. The last row
// shows that a hold inside a single pass keeps its note sounding.
INSTANTIATE_TEST_SUITE_P(
    Rows, MusicWrapTest,
    ::testing::Values(
        // The held last note is carried over the leading hold when looping.
        WrapCase{". - A4 .", true, true, false}, WrapCase{". - A4 .", false, false, false},
        WrapCase{"- - A4 .", true, false, false}, WrapCase{"A4 - A4 .", true, true, false},
        WrapCase{"A4 . - -", false, true, true}),
    [](const ::testing::TestParamInfo<WrapCase>& info) {
      std::string steps;  // "." holds, "-" rests: spelt out so rows stay apart
      for (const char c : info.param.row)
        steps += c == '.' ? std::string("hold") : c == '-' ? std::string("rest") : std::string(1, c);
      return testnames::TestName(steps, info.param.loop ? "loop" : "once");
    });

// The note starts only in the last of eight steps, so its 1 s release runs past the end of the
// clip. Looped, that tail must be mixed into the start. Played once, it is cut off, and the
// opening stays exactly silent because the pattern begins with rests.
TEST(SynthTest, LongReleaseOfALoopWrapsIntoItsStart) {
  const auto render = [](bool loop) {
    nlohmann::json json = {
        {"bpm", 120},
        {"loop", loop},
        {"instruments", {{"pad", {{"wave", "triangle"}, {"envelope", {{"release", 1.0}}}}}}},
        {"patterns", {{"P", {{"pad", "- - - - - - - C4"}}}}},
        {"order", {"P"}}};
    return Synth::RenderJson(json);
  };
  EXPECT_GT(Rms(render(true), 0, 0, 0.2), 0.05);
  EXPECT_EQ(Rms(render(false), 0, 0, 0.2), 0.0);
}

// One entry point has to tell the two kinds of recipe apart from their JSON alone. The music works
// out at about 13.71 s. The effect's expected name and its 0.2 s length come from the content file
// and must change with it.
TEST(SynthTest, RenderJsonPicksMusicOrEffect) {
  const AudioClip music = Synth::RenderJson(audiotest::LoadContentJson("Audio/battle_loop.json"));
  // Eight bars of four beats at 140 bpm.
  EXPECT_NEAR(music.Length(), 8 * 4 * 60.0 / 140.0, 1e-4);
  const AudioClip effect = Synth::RenderJson(audiotest::LoadContentJson("Audio/punch_hit.json"));
  EXPECT_EQ(effect.name, "punch_hit");
  EXPECT_NEAR(effect.Length(), 0.2, 1e-4);
}

class ContentRecipeTest : public ::testing::TestWithParam<std::string> {};

// Each channel is checked for loudness separately, so a shipped sound panned fully to one side
// would fail here.
TEST_P(ContentRecipeTest, RendersAudibleAndUnclipped) {
  const AudioClip clip = Synth::RenderJson(audiotest::LoadContentJson(GetParam()));
  EXPECT_GT(clip.Samples(), 0u);
  EXPECT_LE(Peak(clip), kCeilingLevel);
  EXPECT_GT(Rms(clip, 0, 0, clip.Length()), 0.01);
  EXPECT_GT(Rms(clip, 1, 0, clip.Length()), 0.01);
}

// Includes files that the determinism test leaves out, as this test asks nothing about the seed. A
// new content recipe is covered only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Files, ContentRecipeTest,
                         ::testing::Values("Audio/punch_hit.json", "Audio/whoosh.json",
                                           "Audio/ki_charge_loop.json", "Audio/menu_click.json",
                                           "Audio/battle_loop.json"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return testnames::TestName(info.param);
                         });

}  // namespace
}  // namespace engine
