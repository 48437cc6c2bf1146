// Writing a clip to WAV for listening, and the level figures the sound checks rely on.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/ClipFile.h"

namespace {

// A stereo clip from left/right sample pairs.
engine::AudioClip Clip(const std::vector<std::int16_t>& interleaved, int rate = 8000) {
  engine::AudioClip clip;
  clip.channels = 2;
  clip.sampleRate = rate;
  clip.data = interleaved;
  return clip;
}

std::uint32_t U32(const std::vector<char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

TEST(ClipFileTest, AWavFileHoldsTheFormatAndEverySample) {
  const engine::AudioClip clip = Clip({100, -100, 32767, -32768, 0, 5});
  const auto file = std::filesystem::temp_directory_path() / "valdrome_clip_file_test.wav";
  std::string error;
  ASSERT_TRUE(engine::WriteWav(clip, file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);

  ASSERT_EQ(bytes.size(), 44u + 12u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(U32(bytes, 4), 36u + 12u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(U32(bytes, 24), 8000u);      // sample rate
  EXPECT_EQ(U32(bytes, 28), 8000u * 4);  // bytes per second: 2 channels of 16 bits
  EXPECT_EQ(U32(bytes, 40), 12u);        // data size
  // Little-endian samples in order: 32767 then -32768 as the second frame.
  EXPECT_EQ(static_cast<unsigned char>(bytes[48]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[49]), 0x7F);
  EXPECT_EQ(static_cast<unsigned char>(bytes[50]), 0x00);
  EXPECT_EQ(static_cast<unsigned char>(bytes[51]), 0x80);
}

TEST(ClipFileTest, AnUnwritablePathIsReportedNotThrown) {
  std::string error;
  EXPECT_FALSE(engine::WriteWav(Clip({0, 0}), "/nonexistent-folder/x.wav", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}

TEST(ClipFileTest, LevelsGivePeakAndTheStepWhereALoopWraps) {
  // Left climbs 0 → 3000, right stays at 1000: wrapping jumps 3000 on the left.
  std::vector<std::int16_t> data;
  for (int i = 0; i <= 30; ++i) {
    data.push_back(static_cast<std::int16_t>(i * 100));
    data.push_back(1000);
  }
  const engine::ClipLevels levels = engine::MeasureClip(Clip(data));
  EXPECT_NEAR(levels.peak, 3000 / 32768.0f, 1e-6f);
  EXPECT_NEAR(levels.loopStep, 3000 / 32768.0f, 1e-6f);
  EXPECT_NEAR(levels.typicalStep, 100 / 32768.0f, 1e-6f);
  EXPECT_NEAR(levels.seconds, 31.0 / 8000, 1e-9);
  EXPECT_EQ(engine::MeasureClip(Clip({})).peak, 0.0f);
}

}  // namespace
