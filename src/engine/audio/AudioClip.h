#pragma once
// A decoded sound: 16-bit PCM, interleaved by channel. Clips made by Synth are stereo at 44100 Hz unless
// asked otherwise, which is the format the SDL mixer backend opens.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Json.h"

namespace engine {

struct AudioClip {
  std::string name;
  int channels = 2;
  int sampleRate = 44100;
  std::vector<std::int16_t> data;  // frame after frame: left, right, left, right, ...

  // Number of frames (one sample per channel each).
  std::size_t Samples() const { return channels > 0 ? data.size() / static_cast<std::size_t>(channels) : 0; }
  // Length in seconds.
  float Length() const {
    return sampleRate > 0 ? static_cast<float>(static_cast<double>(Samples()) / sampleRate) : 0.0f;
  }
  // Sample of `channel` in `frame`; both must be in range.
  std::int16_t At(std::size_t frame, int channel) const {
    return data[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  }

  // Resources::Load<AudioClip>("Audio/…"): synthesises the clip from its sound or music recipe.
  static std::unique_ptr<AudioClip> FromResource(const Json& json, const std::string& file);
};

}  // namespace engine
