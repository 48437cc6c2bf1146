/*
 * Checks how effect recipes are read from JSON, how a sweep turns time into a value, and which
 * message a faulty recipe produces. One full recipe covers explicit fields, short forms and
 * defaults. The error table then feeds in recipes with one fault each and looks for the path of
 * the offending key, so an author can find the mistake in a content file. Conversion goes through
 * nlohmann's get, which throws when a recipe is rejected.
 */
#include "engine/audio/SfxRecipe.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestNames.h"

namespace engine {
namespace {

// The first layer sets many keys to values that are easy to tell from defaults, and the second
// sets almost none, so a default that leaked into the first or a value that leaked into the second
// would show.
TEST(SfxRecipeTest, ReadsLayersWithTheirPatchesAndDefaults) {
  const auto recipe = nlohmann::json::parse(R"({
    "name": "zap", "seed": 99, "volume": 0.5, "loop": true,
    "layers": [
      { "wave": "square", "duty": 0.25, "freq": ["A4", 110, 0.05], "slide": "linear",
        "envelope": { "attack": 0.01, "decay": 0.02, "sustain": 0.4, "release": 0.1 },
        "vibrato": { "depth": 0.5, "rate": 6 }, "arpeggio": { "steps": [0, 4, 7], "rate": 12, "loop": false },
        "lowpass": [8000, 500], "highpass": 120, "volume": 0.7, "pan": -0.5, "duration": 0.3 },
      { "wave": "noise", "delay": 0.2, "duration": 0.25 }
    ]})")
                          .get<SfxRecipe>();

  EXPECT_EQ(recipe.name, "zap");
  EXPECT_EQ(recipe.seed, 99u);
  EXPECT_DOUBLE_EQ(recipe.volume, 0.5);
  EXPECT_TRUE(recipe.loop);
  ASSERT_EQ(recipe.layers.size(), 2u);

  const SynthPatch& zap = recipe.layers[0].patch;
  EXPECT_EQ(zap.wave, Waveform::Square);
  EXPECT_DOUBLE_EQ(zap.duty, 0.25);
  // The note name A4 and the plain number 110 can share one list: the name is resolved to 440 Hz
  // on reading.
  EXPECT_DOUBLE_EQ(zap.freq.from, 440.0);
  EXPECT_DOUBLE_EQ(zap.freq.to, 110.0);
  EXPECT_DOUBLE_EQ(zap.freq.time, 0.05);
  EXPECT_EQ(zap.slide, SlideCurve::Linear);
  EXPECT_DOUBLE_EQ(zap.envelope.sustain, 0.4);
  EXPECT_DOUBLE_EQ(zap.envelope.release, 0.1);
  EXPECT_DOUBLE_EQ(zap.vibrato.rate, 6);
  EXPECT_EQ(zap.arpeggio.steps, (std::vector<double>{0, 4, 7}));
  EXPECT_FALSE(zap.arpeggio.loop);
  EXPECT_DOUBLE_EQ(zap.lowpass.from, 8000);
  EXPECT_DOUBLE_EQ(zap.lowpass.to, 500);
  // A single number fills both ends of the sweep, so the cutoff stays constant.
  EXPECT_DOUBLE_EQ(zap.highpass.from, 120);
  EXPECT_DOUBLE_EQ(zap.highpass.to, 120);
  EXPECT_DOUBLE_EQ(zap.pan, -0.5);

  const SfxLayer& hiss = recipe.layers[1];
  EXPECT_EQ(hiss.patch.wave, Waveform::Noise);
  // Noise may leave the frequency unset. The error table shows that a saw layer may not.
  EXPECT_FALSE(hiss.patch.freq.IsSet());
  EXPECT_DOUBLE_EQ(hiss.patch.volume, 1);
  EXPECT_DOUBLE_EQ(hiss.patch.pan, 0);
  EXPECT_FALSE(hiss.patch.lowpass.IsSet());
  // The clip ends when the delayed noise layer does.
  EXPECT_DOUBLE_EQ(recipe.Duration(), 0.45);
}

// The second argument is the length of the whole sound and matters only if the sweep has no time
// of its own. Halfway, the linear curve gives 100 + 0.5 * 300 = 250, while the exponential one
// gives 100 * 4^0.5 = 200. At 3 s the 1 s sweep is over and holds 400.
TEST(SweepTest, SlidesOverItsTimeThenHolds) {
  const Sweep sweep{100, 400, 1.0};
  EXPECT_DOUBLE_EQ(sweep.At(0, 5, SlideCurve::Linear), 100);
  EXPECT_DOUBLE_EQ(sweep.At(0.5, 5, SlideCurve::Linear), 250);
  EXPECT_DOUBLE_EQ(sweep.At(0.5, 5, SlideCurve::Exponential), 200);
  EXPECT_DOUBLE_EQ(sweep.At(3, 5, SlideCurve::Exponential), 400);
  // Without its own time the slide spans the whole sound.
  const Sweep whole{100, 400, 0};
  // With time 0 the slide takes the sound's 2 s, so 1 s is the midpoint and gives 250.
  EXPECT_DOUBLE_EQ(whole.At(1, 2, SlideCurve::Linear), 250);
}

struct BadRecipe {
  std::string json;
  // Compared as a substring, so a row can stop before wording or limits it does not want to fix.
  std::string message;  // expected within the error text
};
void PrintTo(const BadRecipe& c, std::ostream* os) {
  *os << c.json;
}

class SfxRecipeErrorTest : public ::testing::TestWithParam<BadRecipe> {};

// Only std::runtime_error is caught. The JSON library's own exceptions derive from std::exception
// directly, so a raw type error that slipped out of the reader would fail the test instead of
// passing as a proper message.
TEST_P(SfxRecipeErrorTest, NamesTheKey) {
  // Parsed outside the try block, so a typo in a row's JSON syntax is not mistaken for the
  // expected rejection.
  const nlohmann::json json = nlohmann::json::parse(GetParam().json);
  try {
    (void)json.get<SfxRecipe>();
    FAIL() << "accepted " << GetParam().json;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << "error was: " << error.what();
  }
}

// Each row has one fault, because reading stops at the first exception and a second fault could
// hide the intended one. Indices in the paths count from zero: in the noise and saw row, the noise
// layer passes without a frequency and the error names layers[1]. The release row asks for 0.5 s
// in a 0.1 s layer. Test names are built from the messages, and GoogleTest needs them unique
// within the suite, so a new row needs a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Content, SfxRecipeErrorTest,
    ::testing::Values(
        BadRecipe{R"([1, 2])", "recipe: must be a JSON object"},
        BadRecipe{R"({"name": "x"})", "layers: is required"},
        BadRecipe{R"({"layers": []})", "layers: must be a non-empty list"},
        BadRecipe{R"({"layers": [{"wave": "sqaure", "freq": 440, "duration": 0.1}]})",
                  "layers[0].wave: unknown waveform 'sqaure'"},
        BadRecipe{R"({"layers": [{"wav": "sine", "freq": 440, "duration": 0.1}]})",
                  "layers[0].wav: unknown key"},
        BadRecipe{R"({"layers": [{"wave": "sine", "freq": 440}]})", "layers[0].duration: is required"},
        BadRecipe{R"({"layers": [{"wave": "noise", "duration": 0.1}, {"wave": "saw", "duration": 0.1}]})",
                  "layers[1].freq: is required for a saw layer"},
        BadRecipe{R"({"layers": [{"freq": "H4", "duration": 0.1}]})",
                  "layers[0].freq: 'H4' is not a note name"},
        BadRecipe{R"({"layers": [{"freq": [100, 200, 0.1, 4], "duration": 0.1}]})",
                  "layers[0].freq: must be a value, [from, to] or [from, to, seconds]"},
        BadRecipe{R"({"layers": [{"freq": [100, -5], "duration": 0.1}]})",
                  "layers[0].freq[1]: must be between"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "envelope": {"attack": -1}}]})",
                  "layers[0].envelope.attack: must be between 0 and 60 (got -1)"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "envelope": {"sustian": 0.5}}]})",
                  "layers[0].envelope.sustian: unknown key"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "envelope": {"release": 0.5}}]})",
                  "layers[0].envelope.release: is longer than the layer's duration"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "vibrato": {"depth": 1}}]})",
                  "layers[0].vibrato.rate: is required"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "arpeggio": {"steps": [], "rate": 8}}]})",
                  "layers[0].arpeggio.steps: must be a non-empty list"},
        BadRecipe{
            R"({"layers": [{"freq": 440, "duration": 0.1, "arpeggio": {"steps": [0, "x"], "rate": 8}}]})",
            "layers[0].arpeggio.steps[1]: must be a number"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "slide": "cubic"}]})",
                  "layers[0].slide: unknown curve 'cubic'"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "lowpass": "C4"}]})",
                  "layers[0].lowpass: must be a number"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "pan": 2}]})",
                  "layers[0].pan: must be between -1 and 1"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1, "duty": 1}]})",
                  "layers[0].duty: must be between"},
        BadRecipe{R"({"volume": "loud", "layers": [{"freq": 440, "duration": 0.1}]})",
                  "volume: must be a number"},
        BadRecipe{R"({"seed": -1, "layers": [{"freq": 440, "duration": 0.1}]})", "seed: must be between"},
        BadRecipe{R"({"seed": 1.5, "layers": [{"freq": 440, "duration": 0.1}]})",
                  "seed: must be a whole number"},
        BadRecipe{R"({"loop": 1, "layers": [{"freq": 440, "duration": 0.1}]})",
                  "loop: must be true or false"},
        BadRecipe{R"({"layers": [{"freq": 440, "duration": 0.1}], "lenght": 2})", "lenght: unknown key"}),
    [](const ::testing::TestParamInfo<BadRecipe>& info) { return testnames::TestName(info.param.message); });

}  // namespace
}  // namespace engine
