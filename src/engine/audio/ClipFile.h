#pragma once
// Writing a clip out as a WAV file (16-bit PCM), and the level figures used to check a rendered
// clip by ear and by test: peak, loudness and how smoothly its end runs into its start.

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Writes `clip` as a RIFF/WAVE file. Returns false and sets `error` (when given) on failure.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string* error = nullptr);

struct ClipLevels {
  float peak = 0;         // highest |sample|, as a fraction of full scale
  float rms = 0;          // root mean square over every sample, fraction of full scale
  float loopStep = 0;     // largest |first - last| over the channels: the step a loop makes
  float typicalStep = 0;  // 99th percentile of |sample - previous sample| inside the clip
  double seconds = 0;
};

// The figures of `clip` (all zero for an empty clip).
ClipLevels MeasureClip(const AudioClip& clip);

}  // namespace engine
