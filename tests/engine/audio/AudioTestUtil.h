#pragma once
// Measurements on rendered clips shared by the audio tests.

#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace engine::audiotest {

inline nlohmann::json LoadContentJson(const std::string& relativePath) {
  const std::string path = std::string(VALDROME_TEST_CONTENT_DIR) + "/" + relativePath;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  return nlohmann::json::parse(in);
}

inline std::size_t FrameAt(const AudioClip& clip, double seconds) {
  return std::min(clip.Samples(), static_cast<std::size_t>(std::llround(seconds * clip.sampleRate)));
}

// Sign changes of one channel within [begin, end) seconds; exact zeros keep the previous sign.
inline int ZeroCrossings(const AudioClip& clip, int channel, double begin, double end) {
  int crossings = 0;
  int lastSign = 0;
  for (std::size_t i = FrameAt(clip, begin); i < FrameAt(clip, end); ++i) {
    const int s = clip.At(i, channel);
    const int sign = (s > 0) - (s < 0);
    if (sign == 0) continue;
    if (lastSign != 0 && sign != lastSign) ++crossings;
    lastSign = sign;
  }
  return crossings;
}

// Root mean square of one channel within [begin, end) seconds, as a fraction of full scale.
inline double Rms(const AudioClip& clip, int channel, double begin, double end) {
  const std::size_t from = FrameAt(clip, begin);
  const std::size_t to = FrameAt(clip, end);
  if (to <= from) return 0;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) {
    const double s = clip.At(i, channel) / 32767.0;
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(to - from));
}

inline int Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.data)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

}  // namespace engine::audiotest
