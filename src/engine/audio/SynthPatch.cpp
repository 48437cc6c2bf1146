/*
 * Reads the patch keys of a sound recipe into a SynthPatch and evaluates its slides over time.
 * ReadSynthPatch works on the caller's reader and leaves the unknown-key check to the caller,
 * which may have keys of its own in the same object; envelope, vibrato and arpeggio are nested
 * objects and are checked here. Absent keys keep the patch's present values, except that wave and
 * slide go back to square and exp.
 */
#include "engine/audio/SynthPatch.h"

#include "engine/audio/Note.h"
#include "engine/audio/RecipeObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kMaxFrequency = 22000;
// Must stay above zero: Sweep::At divides by the start frequency and raises the ratio to a power.
constexpr double kMinFrequency = 1;
constexpr double kMaxSeconds = 60;

double ReadFrequency(const nlohmann::json& value, const std::string& path, bool allowNotes) {
  if (value.is_string() && allowNotes) {
    const std::string text = value.get<std::string>();
    const auto midi = ParseNoteName(text);
    if (!midi) FailAt(path, fmt::format("'{}' is not a note name (like C4, D#5, Bb3)", text));
    return MidiNoteToFrequency(*midi);
  }
  if (!value.is_number())
    FailAt(path, allowNotes ? "must be a frequency in Hz or a note name" : "must be a number");
  // The type check before this exists for its message, which also mentions note names where they
  // are allowed.
  return CheckRange(value, path, kMinFrequency, kMaxFrequency);
}

// number | [from, to] | [from, to, seconds]
Sweep ReadSweep(const nlohmann::json& value, const std::string& path, bool allowNotes) {
  Sweep sweep;
  if (!value.is_array()) {
    // Equal ends make the sweep a constant, which At returns whatever the time or curve.
    sweep.from = sweep.to = ReadFrequency(value, path, allowNotes);
    return sweep;
  }
  if (value.size() < 2 || value.size() > 3)
    FailAt(path, "must be a value, [from, to] or [from, to, seconds]");
  sweep.from = ReadFrequency(value[0], IndexPath(path, 0), allowNotes);
  sweep.to = ReadFrequency(value[1], IndexPath(path, 1), allowNotes);
  // Without a third entry the time keeps its default, and At replaces a time that is not above
  // zero with the caller's wholeTime.
  if (value.size() == 3) sweep.time = CheckRange(value[2], IndexPath(path, 2), 0.001, kMaxSeconds);
  return sweep;
}

Waveform ReadWaveform(RecipeObject& object) {
  const std::string name = object.String("wave", "square");
  // Names are matched through WaveformName, so reading and printing share one spelling. A new
  // waveform needs an entry both here and there.
  for (Waveform wave :
       {Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Sine, Waveform::Noise}) {
    if (name == WaveformName(wave)) return wave;
  }
  object.Fail("wave", fmt::format("unknown waveform '{}' (use square, saw, triangle, sine or noise)", name));
}

void ReadEnvelope(RecipeObject& parent, Envelope& envelope) {
  const nlohmann::json* value = parent.Find("envelope");
  if (!value) return;
  RecipeObject object(*value, parent.PathOf("envelope"));
  // The present values serve as fallbacks, so a recipe that gives just "release" leaves the other
  // three as they were.
  envelope.attack = object.Number("attack", envelope.attack, 0, kMaxSeconds);
  envelope.decay = object.Number("decay", envelope.decay, 0, kMaxSeconds);
  envelope.sustain = object.Number("sustain", envelope.sustain, 0, 1);
  envelope.release = object.Number("release", envelope.release, 0, kMaxSeconds);
  object.RejectUnknownKeys();
}

void ReadVibrato(RecipeObject& parent, Vibrato& vibrato) {
  const nlohmann::json* value = parent.Find("vibrato");
  if (!value) return;
  RecipeObject object(*value, parent.PathOf("vibrato"));
  // Depth is in semitones to either side, since RenderNote divides it by 12 as an exponent of two:
  // 12 swings an octave up and down.
  vibrato.depth = object.RequiredNumber("depth", 0, 24);
  vibrato.rate = object.RequiredNumber("rate", 0.01, 100);
  object.RejectUnknownKeys();
}

void ReadArpeggio(RecipeObject& parent, Arpeggio& arpeggio) {
  const nlohmann::json* value = parent.Find("arpeggio");
  if (!value) return;
  RecipeObject object(*value, parent.PathOf("arpeggio"));
  const nlohmann::json* steps = object.Find("steps");
  if (!steps) object.Fail("steps", "is required");
  if (!steps->is_array() || steps->empty())
    object.Fail("steps", "must be a non-empty list of semitone offsets");
  // A list in the recipe replaces the steps already in the patch instead of adding to them.
  arpeggio.steps.clear();
  for (std::size_t i = 0; i < steps->size(); ++i) {
    arpeggio.steps.push_back(CheckRange((*steps)[i], IndexPath(object.PathOf("steps"), i), -48, 48));
  }
  arpeggio.rate = object.RequiredNumber("rate", 0.01, 200);
  arpeggio.loop = object.Bool("loop", true);
  object.RejectUnknownKeys();
}

}  // namespace

double Sweep::At(double seconds, double wholeTime, SlideCurve curve) const {
  if (from == to) return from;
  const double span = time > 0 ? time : wholeTime;
  // Past its span the sweep rests on its end value; with no usable span it is there from the
  // start.
  const double u = span > 0 ? std::clamp(seconds / span, 0.0, 1.0) : 1.0;
  if (curve == SlideCurve::Linear) return from + (to - from) * u;
  // Equal times give equal ratios, which the ear hears as an even slide: halfway from 400 to 100
  // is 200, where the linear curve gives 250.
  return from * std::pow(to / from, u);
}

const char* WaveformName(Waveform wave) {
  switch (wave) {
    case Waveform::Square:
      return "square";
    case Waveform::Saw:
      return "saw";
    case Waveform::Triangle:
      return "triangle";
    case Waveform::Sine:
      return "sine";
    case Waveform::Noise:
      return "noise";
  }
  // Reached when the value matches no case, so the caller still gets a valid string.
  return "square";
}

void ReadSynthPatch(RecipeObject& object, SynthPatch& patch) {
  patch.wave = ReadWaveform(object);
  patch.duty = object.Number("duty", patch.duty, 0.01, 0.99);
  // Note names are accepted for freq, while the two filter cutoffs below take numbers only.
  if (const nlohmann::json* freq = object.Find("freq"))
    patch.freq = ReadSweep(*freq, object.PathOf("freq"), true);
  // Shapes the pitch slide alone; RenderNote moves the filter cutoffs exponentially whatever is
  // chosen here.
  const std::string slide = object.String("slide", "exp");
  if (slide == "exp") {
    patch.slide = SlideCurve::Exponential;
  } else if (slide == "linear") {
    patch.slide = SlideCurve::Linear;
  } else {
    object.Fail("slide", fmt::format("unknown curve '{}' (use exp or linear)", slide));
  }
  ReadEnvelope(object, patch.envelope);
  ReadVibrato(object, patch.vibrato);
  ReadArpeggio(object, patch.arpeggio);
  if (const nlohmann::json* cutoff = object.Find("lowpass")) {
    patch.lowpass = ReadSweep(*cutoff, object.PathOf("lowpass"), false);
  }
  if (const nlohmann::json* cutoff = object.Find("highpass")) {
    patch.highpass = ReadSweep(*cutoff, object.PathOf("highpass"), false);
  }
  patch.volume = object.Number("volume", patch.volume, 0, 8);
  patch.pan = object.Number("pan", patch.pan, -1, 1);
}

}  // namespace engine
