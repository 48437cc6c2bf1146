#pragma once
// Converting a clip's PCM to the format the mixer plays, at a playback rate (pitch).

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sdlbackend {

// Resamples `clip` by linear interpolation so that playing the result at `outRate` frames per second
// sounds like the clip played `pitch` times faster (pitch 2: half as long, an octave up), and maps its
// channels onto `outChannels` (mono is copied to every channel; to mono, channels are averaged; other
// counts take channel min(i, last)). Interleaved like AudioClip. An empty or malformed clip (no
// channels, no rate) gives an empty result; `pitch` must be positive.
std::vector<std::int16_t> ConvertPcm(const engine::AudioClip& clip, int outChannels, int outRate,
                                     double pitch);

}  // namespace sdlbackend
