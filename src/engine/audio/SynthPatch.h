#pragma once
// One synthesiser voice setting ("patch"): waveform, pitch and its movement, envelope, filters, level and
// pan. A sound-effect layer is a patch plus timing; a music instrument is a patch played by notes.
//
// JSON keys (all optional unless noted):
//   "wave":     "square" | "saw" | "triangle" | "sine" | "noise"            (default "square")
//   "duty":     square pulse width, 0.01..0.99                              (default 0.5)
//   "freq":     Hz or a note name: 440, "A4"; a slide [from, to] over the whole sound, or
//               [from, to, seconds] that then holds. Required for pitched layers. On noise it sets how
//               often a new random value is held (a new value every period), so noise can drop in pitch;
//               without it noise is white.
//   "slide":    "exp" | "linear", the curve of the freq slide                (default "exp")
//   "envelope": {"attack": s, "decay": s, "sustain": 0..1, "release": s}   (default 0.002, 0, 1, 0.02)
//   "vibrato":  {"depth": semitones, "rate": Hz}
//   "arpeggio": {"steps": [semitone offsets], "rate": steps per second, "loop": bool (default true)}
//   "lowpass", "highpass": one-pole cutoff in Hz, or [from, to] / [from, to, seconds] like "freq"
//   "volume":   0..8                                                         (default 1)
//   "pan":      -1 (left) .. 1 (right)                                       (default 0)

#include <vector>

namespace engine {

class RecipeObject;

enum class Waveform { Square, Saw, Triangle, Sine, Noise };
enum class SlideCurve { Exponential, Linear };

// A value moving from `from` to `to` over `time` seconds, then holding at `to`. `time` 0 means "over the
// whole sound" (the caller supplies that length). `from` 0 means unset.
struct Sweep {
  double from = 0;
  double to = 0;
  double time = 0;

  bool IsSet() const { return from > 0; }
  // Value `seconds` after the start; `wholeTime` stands in when `time` is 0.
  double At(double seconds, double wholeTime, SlideCurve curve) const;
};

// Attack and decay in seconds, sustain level 0..1, release in seconds. The note is held (attack, decay,
// sustain) until its release point, then fades to zero over `release`.
struct Envelope {
  double attack = 0.002;
  double decay = 0;
  double sustain = 1;
  double release = 0.02;
};

struct Vibrato {
  double depth = 0;  // semitones either side
  double rate = 0;   // Hz
};

struct Arpeggio {
  std::vector<double> steps;  // semitone offsets, played in turn
  double rate = 0;            // steps per second
  bool loop = true;           // false holds the last step
};

struct SynthPatch {
  Waveform wave = Waveform::Square;
  double duty = 0.5;
  Sweep freq;
  SlideCurve slide = SlideCurve::Exponential;
  Envelope envelope;
  Vibrato vibrato;
  Arpeggio arpeggio;
  Sweep lowpass;
  Sweep highpass;
  double volume = 1;
  double pan = 0;

  bool IsPitched() const { return wave != Waveform::Noise; }
};

// Reads the patch keys listed above from `object` (marking them known). Throws "path.key: problem".
void ReadSynthPatch(RecipeObject& object, SynthPatch& patch);

const char* WaveformName(Waveform wave);

}  // namespace engine
