#pragma once
// A music track described as step patterns played by synth instruments.
//
// JSON:
//   {
//     "name": "battle",                        optional
//     "bpm": 132,                              required, 20..400
//     "stepsPerBeat": 4,                       optional, 1..16 (default 4)
//     "loop": true,                            optional (default true): notes ringing past the end
//                                              continue at the start, so the clip loops seamlessly
//     "seed": 3, "volume": 0.8,                optional, as in SfxRecipe
//     "instruments": { "bass": {...patch keys (SynthPatch.h)...}, ... },
//     "patterns": {
//       "A": { "bass": "C2 . . - C2 . D#2 .", "drum": ["x - x -", "x - x x"] }, ...
//     },
//     "order": ["A", "A", "B"]                 the song: patterns in play order
//   }
// A row is whitespace-separated steps ("|" may separate bars and is ignored; a list of strings is joined):
//   "C4", "D#5", "Bb3"  note names          "60"    a MIDI note number
//   "x"                 the instrument's own "freq" (unpitched noise needs none)
//   "C4+E4+G4"          a chord             "."     hold the previous note     "-"  rest (release)
// Every row of a pattern has the same number of steps; instruments without a row rest. An instrument's
// freq slide is played relative to each note (a kick of [150, 40] on "C3" drops by the same ratio), and its
// slides without their own time span the held note. Length = steps of the order / (bpm / 60 * stepsPerBeat).

#include "engine/audio/SynthPatch.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StepKind { Rest, Hold, Play };

struct MusicStep {
  StepKind kind = StepKind::Rest;
  std::vector<double> pitches;  // Play only: Hz of each note; 0 = the instrument's own freq ("x")
};

struct MusicInstrument {
  std::string name;
  SynthPatch patch;
};

struct MusicPattern {
  std::string name;
  int steps = 0;
  // One row per instrument, by instrument index; an empty row rests for the whole pattern.
  std::vector<std::vector<MusicStep>> rows;
};

struct MusicRecipe {
  static constexpr std::uint32_t kDefaultSeed = 0x5EED1234u;

  std::string name;
  double bpm = 120;
  int stepsPerBeat = 4;
  bool loop = true;
  std::uint32_t seed = kDefaultSeed;
  double volume = 1;
  std::vector<MusicInstrument> instruments;  // sorted by name
  std::vector<MusicPattern> patterns;        // sorted by name
  std::vector<int> order;                    // indices into `patterns`

  double StepSeconds() const { return 60.0 / (bpm * stepsPerBeat); }
  // Steps in the whole song (every pattern of the order).
  int TotalSteps() const;
  // Seconds: the length of the rendered clip.
  double Duration() const { return TotalSteps() * StepSeconds(); }
};

// Parses one step token ("C4", "60", "x", "C4+E4", ".", "-"); throws "path: problem" when malformed.
MusicStep ParseMusicStep(std::string_view token, std::string_view path);

// Throws std::runtime_error("key.path: problem") on bad content, e.g. "patterns.A.bass[3]: ...".
void from_json(const nlohmann::json& json, MusicRecipe& recipe);

}  // namespace engine
