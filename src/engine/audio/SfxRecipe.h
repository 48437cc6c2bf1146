#pragma once
// A short sound effect described as data: one or more synth layers mixed together.
//
// JSON:
//   {
//     "name": "punch",              optional
//     "seed": 7,                    optional noise seed, 0..4294967295 (default SfxRecipe::kDefaultSeed)
//     "volume": 0.9,                optional overall level, 0..8 (default 1)
//     "loop": false,                optional: true makes the clip loop smoothly; layers lasting to the end
//                                   then skip their release and what follows the end is blended into the
//                                   start
//     "layers": [                   at least one
//       { "delay": 0.0,             seconds before the layer starts (default 0)
//         "duration": 0.25,         required: seconds from start to the end of its release (0.01..60)
//         ...patch keys (SynthPatch.h): wave, duty, freq, slide, envelope, vibrato, arpeggio,
//            lowpass, highpass, volume, pan }
//     ]
//   }
// The clip lasts until the last layer ends. Freq and filter slides without their own time span the layer.

#include "engine/audio/SynthPatch.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SfxLayer {
  SynthPatch patch;
  double delay = 0;     // seconds
  double duration = 0;  // seconds, release included
};

struct SfxRecipe {
  static constexpr std::uint32_t kDefaultSeed = 0x5EED1234u;

  std::string name;
  std::uint32_t seed = kDefaultSeed;
  double volume = 1;
  bool loop = false;
  std::vector<SfxLayer> layers;

  // Seconds until the last layer has finished: the length of the rendered clip.
  double Duration() const;
};

// Throws std::runtime_error("key.path: problem") on bad content, e.g. "layers[0].wave: unknown waveform ...".
void from_json(const nlohmann::json& json, SfxRecipe& recipe);

}  // namespace engine
