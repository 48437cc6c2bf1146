/*
 * Writes a clip as a 16-bit PCM WAV file and measures its levels. WriteWav checks the clip before
 * it opens the file, so a refused clip leaves an existing file untouched. MeasureClip goes over
 * the samples once for peak and loudness, then channel by channel for the steps between
 * neighbouring samples.
 */
#include "engine/audio/ClipFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// Dividing by 32768 maps the lowest sample, -32768, to exactly 1.0, while 32767 ends just below
// it.
constexpr float kFullScale = 32768.0f;

// WAV numbers are little-endian, so the bytes are split by hand and do not depend on the machine:
// 0x12345678 is written as 78 56 34 12.
void PutU32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                         static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.write(bytes, 4);
}

void PutU16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  out.write(bytes, 2);
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = file.string() + ": " + why;
    return false;
  };
  if (clip.channels < 1 || clip.sampleRate < 1) return fail("clip has no channels or sample rate");
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(clip.data.size()) * 2;
  // The RIFF size field holds 36 + dataBytes in 32 bits, and a larger sum would wrap.
  if (dataBytes > 0xFFFFFFFFull - 36) return fail("clip is too long for a WAV file");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot open for writing");
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  out.write("RIFF", 4);
  // Counts all that follows this field: 4 for "WAVE", 24 for the format block with its header, 8
  // for the data header, then the samples.
  PutU32(out, static_cast<std::uint32_t>(36 + dataBytes));
  out.write("WAVEfmt ", 8);
  PutU32(out, 16);  // size of the format block
  PutU16(out, 1);   // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  PutU32(out, rate * channels * 2u);
  PutU16(out, static_cast<std::uint16_t>(channels * 2u));
  PutU16(out, 16);
  out.write("data", 4);
  PutU32(out, static_cast<std::uint32_t>(dataBytes));
  for (std::int16_t s : clip.data)
    PutU16(out, static_cast<std::uint16_t>(s));
  // Flushing first lets an error in the buffered bytes show up in the test below.
  out.flush();
  if (!out) return fail("write failed");
  return true;
}

ClipLevels MeasureClip(const AudioClip& clip) {
  ClipLevels levels;
  const std::size_t frames = clip.Samples();
  // Leaves early because frames - 1 would wrap and the mean would divide by zero.
  if (frames == 0) return levels;
  levels.seconds = static_cast<double>(frames) / clip.sampleRate;
  double sumSquares = 0;
  int peak = 0;
  for (std::int16_t s : clip.data) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sumSquares += static_cast<double>(s) * s;
  }
  levels.peak = static_cast<float>(peak) / kFullScale;
  levels.rms = static_cast<float>(std::sqrt(sumSquares / static_cast<double>(clip.data.size())) / kFullScale);

  std::vector<int> steps;
  steps.reserve(clip.data.size());
  int loopStep = 0;
  for (int c = 0; c < clip.channels; ++c) {
    loopStep = std::max(loopStep, std::abs(clip.At(0, c) - clip.At(frames - 1, c)));
    for (std::size_t i = 1; i < frames; ++i)
      steps.push_back(std::abs(clip.At(i, c) - clip.At(i - 1, c)));
  }
  levels.loopStep = static_cast<float>(loopStep) / kFullScale;
  if (!steps.empty()) {
    // Index of the 99th percentile: with 201 steps it is 200 * 99 / 100 = 198. nth_element puts
    // just that value in place, without a full sort.
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) * 99 / 100);
    std::nth_element(steps.begin(), at, steps.end());
    levels.typicalStep = static_cast<float>(*at) / kFullScale;
  }
  return levels;
}

}  // namespace engine
