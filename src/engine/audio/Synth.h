#pragma once
// Turns sound recipes into clips. Pure computation: no device, no files. The same recipe and sample rate
// always give the same samples (noise comes from the recipe's seed).
//
// Mixing happens in float; when the peak of the mix exceeds kCeiling the whole clip is scaled down to it,
// so clips never clip and quieter recipes keep their level. Notes start and end with short fades.

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/SfxRecipe.h"

#include <nlohmann/json.hpp>

namespace engine {

class Synth {
 public:
  static constexpr int kDefaultSampleRate = 44100;
  static constexpr int kMinSampleRate = 8000;
  static constexpr int kMaxSampleRate = 192000;
  // Highest |sample| of a rendered clip, as a fraction of full scale.
  static constexpr float kCeiling = 0.95f;
  // A looping effect blends this much of what follows its end into its start.
  static constexpr double kLoopCrossfadeSeconds = 0.03;

  // A stereo clip of recipe.Duration() seconds (rounded to whole frames) named after the recipe.
  // Throws std::invalid_argument when sampleRate is outside kMinSampleRate..kMaxSampleRate.
  static AudioClip Render(const SfxRecipe& recipe, int sampleRate = kDefaultSampleRate);
  // A stereo clip of recipe.Duration() seconds. A looping track wraps the notes still sounding at its end
  // into its start; a non-looping one fades out over its last 10 ms.
  static AudioClip Render(const MusicRecipe& recipe, int sampleRate = kDefaultSampleRate);
  // Reads `json` as a music recipe when it has "patterns", else as an effect, and renders it.
  // Throws std::runtime_error("key: problem") on bad content; the caller adds the file name.
  static AudioClip RenderJson(const nlohmann::json& json, int sampleRate = kDefaultSampleRate);
};

}  // namespace engine
