#pragma once
// Renders single notes of a SynthPatch into float stereo buffers. Used by Synth for both effect layers and
// music notes; not meant for game code.

#include "engine/audio/SynthPatch.h"

#include <cstdint>
#include <span>

namespace engine {

// Shortest fade at any note start or end, in seconds, so notes never click.
inline constexpr double kMinFadeSeconds = 0.003;

struct NoteRequest {
  std::int64_t startFrame = 0;  // first frame of the note in the target buffers
  double pitch = 0;             // Hz at the start; 0 = unpitched (white noise)
  double hold = 0;              // seconds from the start until the release begins
  double sweepTime = 0;         // seconds that slides without their own time take
  double gain = 1;              // multiplies the patch volume
  std::uint32_t seed = 0;       // noise seed of this note
};

// Frames a note occupies: hold plus release (at least kMinFadeSeconds), rounded up.
std::int64_t NoteFrames(const SynthPatch& patch, const NoteRequest& note, int sampleRate);

// Adds the note into `left` and `right` (same length); the part past their end is dropped.
void RenderNote(const SynthPatch& patch, const NoteRequest& note, int sampleRate, std::span<float> left,
                std::span<float> right);

// Mixes several numbers into one well-spread 32-bit seed.
std::uint32_t MixSeed(std::uint32_t seed, std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

}  // namespace engine
