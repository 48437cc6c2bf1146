/*
 * Turns a clip into interleaved 16-bit samples at the mixer's rate and channel count. ConvertPcm
 * walks the output frames, finds each one's fractional position in the source and blends the two
 * neighbouring frames, both fetched through MappedSample.
 */
#include "platform/sdl/audio/PcmConvert.h"

#include <algorithm>
#include <cmath>

namespace sdlbackend {
namespace {

// One output channel of source frame `frame`, after the channel mapping.
float MappedSample(const engine::AudioClip& clip, std::size_t frame, int outChannel, int outChannels) {
  if (outChannels == 1 && clip.channels > 1) {
    float sum = 0;
    for (int c = 0; c < clip.channels; ++c)
      sum += clip.At(frame, c);
    return sum / static_cast<float>(clip.channels);
  }
  return clip.At(frame, std::min(outChannel, clip.channels - 1));
}

}  // namespace

std::vector<std::int16_t> ConvertPcm(const engine::AudioClip& clip, int outChannels, int outRate,
                                     double pitch) {
  const std::size_t frames = clip.Samples();
  // Written as !(pitch > 0) so that NaN is turned away too.
  if (frames == 0 || clip.sampleRate <= 0 || outChannels <= 0 || outRate <= 0 || !(pitch > 0)) return {};
  // Source frames advanced per output frame.
  const double step = static_cast<double>(clip.sampleRate) * pitch / outRate;
  // 100 frames at 22050 Hz, played at 44100 Hz with pitch 1, have step 0.5 and give 200 output
  // frames.
  const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / step));
  std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(outChannels));
  std::size_t write = 0;
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double position = static_cast<double>(i) * step;
    const std::size_t i0 = std::min(static_cast<std::size_t>(position), frames - 1);
    // At the last source frame both neighbours coincide, so the tail holds the final sample
    // instead of reading past the clip.
    const std::size_t i1 = std::min(i0 + 1, frames - 1);
    const auto frac = static_cast<float>(position - static_cast<double>(i0));
    for (int c = 0; c < outChannels; ++c) {
      const float a = MappedSample(clip, i0, c, outChannels);
      const float b = MappedSample(clip, i1, c, outChannels);
      const float value = std::round(a + (b - a) * frac);
      out[write++] = static_cast<std::int16_t>(std::clamp(value, -32768.0f, 32767.0f));
    }
  }
  return out;
}

}  // namespace sdlbackend
