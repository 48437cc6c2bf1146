/*
 * Synthesises one note and adds it to a pair of float buffers, so overlapping notes mix by
 * addition. RenderNote computes pitch and filter coefficients once per control block, then for
 * each frame makes a waveform sample, passes it through the low-pass and the high-pass and scales
 * it by EnvelopeShape. NoteFrames and EnvelopeShape apply the same minimum release; change one
 * without the other and notes are cut early or run on in silence. Noise depends on the request's
 * seed, which MixSeed can derive from several numbers.
 */
#include "engine/audio/PatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Pitch, vibrato, arpeggio and filter cutoffs are updated once per block of this many frames.
constexpr std::int64_t kControlBlock = 32;

// xorshift32: tiny, fast and ours, so noise is identical on every platform and build.
class NoiseSource {
 public:
  // Xorshift maps a zero state to zero for ever, so a zero seed is replaced by a fixed non-zero
  // one.
  explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly: 0 gives -1 and 16777215 gives just under 1.
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

 private:
  std::uint32_t state;
};

// Band-limits the step of a saw or square edge; removes most of the aliasing of the naive waveforms.
double PolyBlep(double t, double dt) {
  // Here t is the phase since the edge and dt the phase step per frame. Samples within one step of
  // the edge are corrected: the one right on it gets -1, which puts a rise from -1 to 1 at its
  // midpoint, 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double OnePoleCoefficient(double cutoff, double sampleRate) {
  // The cap keeps the cutoff below half the sample rate, at 19845 Hz for 44100 Hz.
  const double limited = std::min(cutoff, sampleRate * 0.45);
  return 1.0 - std::exp(-kTwoPi * limited / sampleRate);
}

// The ADSR shape with the click-free minimum fades applied.
struct EnvelopeShape {
  double attack;
  double decay;
  double sustain;
  double hold;
  double release;
  // Computed through Held(), which reads attack, decay and sustain, so it has to stay declared
  // after them.
  double levelAtHold;

  EnvelopeShape(const Envelope& envelope, double hold_)
      : attack(std::max(envelope.attack, kMinFadeSeconds)),
        decay(std::max(envelope.decay, kMinFadeSeconds)),
        sustain(envelope.sustain),
        hold(std::max(hold_, 0.0)),
        release(std::max(envelope.release, kMinFadeSeconds)),
        levelAtHold(Held(hold)) {}

  double Held(double t) const {
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return 1.0 - (1.0 - sustain) * (t / decay);
    return sustain;
  }
  double Level(double t) const {
    if (t < hold) return Held(t);
    // The release falls from the level reached at hold, not from sustain. With attack 0.1 and hold
    // 0.05 it starts at 0.5, so an early release makes no jump.
    const double r = t - hold;
    return r >= release ? 0.0 : levelAtHold * (1.0 - r / release);
  }
};

}  // namespace

std::uint32_t MixSeed(std::uint32_t seed, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint64_t z =
      (static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull) ^
      (static_cast<std::uint64_t>(b) << 16) ^ (static_cast<std::uint64_t>(c) * 0xC2B2AE3D27D4EB4Full);
  // From here on the bits are stirred so that neighbouring inputs give unrelated seeds; changing a
  // constant changes the noise of existing recipes.
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z ^ (z >> 32));
}

std::int64_t NoteFrames(const SynthPatch& patch, const NoteRequest& note, int sampleRate) {
  const double seconds = std::max(note.hold, 0.0) + std::max(patch.envelope.release, kMinFadeSeconds);
  return static_cast<std::int64_t>(std::ceil(seconds * sampleRate));
}

void RenderNote(const SynthPatch& patch, const NoteRequest& note, int sampleRate, std::span<float> left,
                std::span<float> right) {
  if (patch.IsPitched() && note.pitch <= 0) return;
  const auto bufferFrames = static_cast<std::int64_t>(std::min(left.size(), right.size()));
  const std::int64_t begin = note.startFrame;
  if (begin < 0 || begin >= bufferFrames) return;
  // A cut note keeps its envelope timing, so its release may fall partly or wholly outside the
  // buffer.
  const std::int64_t count = std::min(NoteFrames(patch, note, sampleRate), bufferFrames - begin);

  const double sr = sampleRate;
  const EnvelopeShape envelope(patch.envelope, note.hold);
  const double gain = patch.volume * note.gain;
  // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and the centre leaves
  // both at full gain.
  const auto gainLeft = static_cast<float>(gain * std::min(1.0, 1.0 - patch.pan));
  const auto gainRight = static_cast<float>(gain * std::min(1.0, 1.0 + patch.pan));

  std::vector<double> arpeggioRatios;
  for (double semitones : patch.arpeggio.steps)
    arpeggioRatios.push_back(std::exp2(semitones / 12.0));
  // Unpitched noise draws a new value per frame; pitched noise holds one value for a whole cycle.
  const bool whiteNoise = patch.wave == Waveform::Noise && note.pitch <= 0;
  // A pulse wave is not centred on zero; removing its mean keeps envelopes from thumping.
  const double squareOffset = 2.0 * patch.duty - 1.0;

  NoiseSource noise(note.seed);
  double phase = 0;
  float held = noise.Next();
  double lowState = 0;
  double highState = 0;

  for (std::int64_t blockStart = 0; blockStart < count; blockStart += kControlBlock) {
    const double t0 = static_cast<double>(blockStart) / sr;
    double freq = note.pitch;
    // The slide is applied as a ratio to its own start, so it follows the note: 400 to 200 Hz
    // played at 800 ends at 400.
    if (patch.freq.IsSet()) freq *= patch.freq.At(t0, note.sweepTime, patch.slide) / patch.freq.from;
    if (patch.vibrato.depth > 0) {
      freq *= std::exp2(patch.vibrato.depth * std::sin(kTwoPi * patch.vibrato.rate * t0) / 12.0);
    }
    if (!arpeggioRatios.empty()) {
      const auto n = static_cast<std::int64_t>(arpeggioRatios.size());
      // With rate 10 and three steps, t0 = 0.35 gives index 3, which wraps to 0 when looping and
      // stays at 2 otherwise.
      auto index = static_cast<std::int64_t>(t0 * patch.arpeggio.rate);
      index = patch.arpeggio.loop ? index % n : std::min(index, n - 1);
      freq *= arpeggioRatios[static_cast<std::size_t>(index)];
    }
    // A step of at most 0.5 also means that one subtraction is enough to wrap the phase below.
    const double dt = std::min(freq / sr, 0.5);
    // Without a cutoff, 1 makes the low-pass copy its input, and 0 below keeps the high-pass state
    // at zero, so both filters pass the sound unchanged.
    const double lowA =
        patch.lowpass.IsSet()
            ? OnePoleCoefficient(patch.lowpass.At(t0, note.sweepTime, SlideCurve::Exponential), sr)
            : 1.0;
    const double highA =
        patch.highpass.IsSet()
            ? OnePoleCoefficient(patch.highpass.At(t0, note.sweepTime, SlideCurve::Exponential), sr)
            : 0.0;

    const std::int64_t blockEnd = std::min(blockStart + kControlBlock, count);
    for (std::int64_t i = blockStart; i < blockEnd; ++i) {
      double s = 0;
      switch (patch.wave) {
        case Waveform::Square: {
          s = phase < patch.duty ? 1.0 : -1.0;
          s += PolyBlep(phase, dt);
          // Phase since the falling edge, wrapped into 0..1: duty 0.25 and phase 0.1 give 0.85.
          const double fallPhase = phase >= patch.duty ? phase - patch.duty : phase + 1.0 - patch.duty;
          s -= PolyBlep(fallPhase, dt);
          s -= squareOffset;
          break;
        }
        case Waveform::Saw:
          s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
          break;
        case Waveform::Triangle:
          s = 4.0 * std::abs(phase - 0.5) - 1.0;
          break;
        case Waveform::Sine:
          s = std::sin(kTwoPi * phase);
          break;
        case Waveform::Noise:
          s = whiteNoise ? noise.Next() : held;
          break;
      }
      phase += dt;
      if (phase >= 1.0) {
        phase -= 1.0;
        if (!whiteNoise) held = noise.Next();
      }
      lowState += lowA * (s - lowState);
      s = lowState;
      highState += highA * (s - highState);
      s -= highState;

      const auto v = static_cast<float>(s * envelope.Level(static_cast<double>(i) / sr));
      left[static_cast<std::size_t>(begin + i)] += v * gainLeft;
      right[static_cast<std::size_t>(begin + i)] += v * gainRight;
    }
  }
}

}  // namespace engine
