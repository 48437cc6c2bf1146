/*
 * Drives an audio device that keeps only playback state, by stepping its clock with Update and
 * reading voices back through their ids. Each test builds its own device and a silent clip, so no
 * state carries over between tests. The clip is declared before the device and passed by address,
 * so it outlives the voices that refer to it. Parameter tables cover playback time and clamping,
 * while the single tests cover pausing, live changes, dead ids, empty clips and bad frame times.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestNames.h"

namespace engine {
namespace {

// A silent clip of `seconds` at 1000 Hz; only its length matters to the device.
AudioClip SilentClip(double seconds) {
  AudioClip clip;
  clip.sampleRate = 1000;
  // Each frame takes two values, one per channel, so 1.0 s becomes 1000 frames and 2000 zeros.
  // Rounding before the cast keeps a product just under a whole number from losing a frame.
  clip.data.assign(static_cast<std::size_t>(std::llround(seconds * 1000)) * 2, 0);
  return clip;
}

struct PlaybackCase {
  float pitch;
  bool loop;
  int frames;  // Update calls of 1/60 s
  bool playing;
  // Clip position in seconds, after wrapping for looped voices.
  float time;
};
void PrintTo(const PlaybackCase& c, std::ostream* os) {
  *os << "pitch " << c.pitch << (c.loop ? ", looped" : "") << ", " << c.frames << " frames";
}

class NullPlaybackTest : public ::testing::TestWithParam<PlaybackCase> {};

// The id is still queried after a one-shot has ended, so the test also pins what a finished voice
// reports: not playing, time 0 and no longer counted.
TEST_P(NullPlaybackTest, TimeAdvancesByPitchAndEndsOrWraps) {
  const PlaybackCase& c = GetParam();
  const AudioClip clip = SilentClip(1.0);
  NullAudioDevice device;
  const AudioDevice::VoiceId id = device.Play(&clip, 1.0f, c.pitch, c.loop);
  for (int i = 0; i < c.frames; ++i)
    device.Update(1.0f / 60.0f);
  EXPECT_EQ(device.IsPlaying(id), c.playing);
  // Up to 300 additions of 1/60 gather float error, hence a tolerance rather than an exact match.
  EXPECT_NEAR(device.Time(id), c.time, 1e-4);
  EXPECT_EQ(device.VoiceCount(), c.playing ? 1u : 0u);
}

// Expected time is frames / 60 * pitch: 24 frames at pitch 2 give 0.8 s, and 31 give 1.03 s, past
// the 1 s clip. Looped voices keep the remainder, so 57 frames at pitch 2 reach 1.9 s and read
// 0.9, while 300 at pitch 1.5 reach 7.5 s after several wraps and read 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, NullPlaybackTest,
    ::testing::Values(PlaybackCase{1.0f, false, 30, true, 0.5f}, PlaybackCase{0.5f, false, 90, true, 0.75f},
                      PlaybackCase{2.0f, false, 24, true, 0.8f},
                      // Ended: unknown voices report time 0.
                      PlaybackCase{2.0f, false, 31, false, 0.0f}, PlaybackCase{1.0f, false, 75, false, 0.0f},
                      PlaybackCase{1.0f, true, 90, true, 0.5f}, PlaybackCase{2.0f, true, 57, true, 0.9f},
                      PlaybackCase{1.5f, true, 300, true, 0.5f}),
    [](const ::testing::TestParamInfo<PlaybackCase>& info) {
      const PlaybackCase& c = info.param;
      return testnames::TestName("pitch", c.pitch, c.loop ? "loop" : "once", c.frames, "frames");
    });

// The ten updates add up to 5 s, five times the clip's length, so a voice that still advanced
// while paused would have ended. After Resume the time continues from 0.25 and reaches 0.75.
TEST(NullAudioDeviceTest, PauseHoldsTimeUntilResumed) {
  const AudioClip clip = SilentClip(1.0);
  NullAudioDevice device;
  const auto id = device.Play(&clip, 1.0f, 1.0f, false);
  device.Update(0.25f);
  device.Pause(id);
  EXPECT_FALSE(device.IsPlaying(id));
  EXPECT_TRUE(device.IsPaused(id));
  for (int i = 0; i < 10; ++i)
    device.Update(0.5f);
  EXPECT_FLOAT_EQ(device.Time(id), 0.25f);
  EXPECT_EQ(device.VoiceCount(), 1u) << "a paused voice is kept, even past the clip's length in wall time";
  device.Resume(id);
  EXPECT_TRUE(device.IsPlaying(id));
  EXPECT_FALSE(device.IsPaused(id));
  device.Update(0.5f);
  EXPECT_FLOAT_EQ(device.Time(id), 0.75f);
}

// A new pitch affects only time still to come: 0.5 s at pitch 1 plus 0.2 s at pitch 2 gives 0.9.
TEST(NullAudioDeviceTest, SettingsChangeARunningVoice) {
  const AudioClip clip = SilentClip(1.0);
  NullAudioDevice device;
  const auto id = device.Play(&clip, 0.5f, 1.0f, true);
  device.Update(0.5f);
  device.SetPitch(id, 2.0f);
  device.Update(0.2f);
  EXPECT_FLOAT_EQ(device.Time(id), 0.9f);
  device.SetVolume(id, 0.25f);
  EXPECT_FLOAT_EQ(device.Volume(id), 0.25f);
  // Looping switched off: the voice now ends at the clip's end instead of wrapping.
  device.SetLoop(id, false);
  EXPECT_FALSE(device.IsLooping(id));
  // This adds 0.1 * 2 = 0.2 s and takes the voice from 0.9 to 1.1, beyond the clip's end.
  device.Update(0.1f);
  EXPECT_FALSE(device.IsPlaying(id));
}

TEST(NullAudioDeviceTest, StoppedIdsStayDeadAndAreNeverReused) {
  const AudioClip clip = SilentClip(1.0);
  NullAudioDevice device;
  const auto first = device.Play(&clip, 1.0f, 1.0f, true);
  device.Stop(first);
  EXPECT_FALSE(device.IsPlaying(first));
  const auto second = device.Play(&clip, 1.0f, 1.0f, true);
  EXPECT_NE(second, first);
  // Calls through a stale id must neither revive the old voice nor touch the one started after it.
  device.Resume(first);
  device.SetLoop(first, true);
  EXPECT_FALSE(device.IsPlaying(first));
  EXPECT_TRUE(device.IsPlaying(second));
  device.StopAll();
  EXPECT_FALSE(device.IsPlaying(second));
  // Counts both starts, although neither voice is alive any more.
  EXPECT_EQ(device.PlayCount(), 2u);
}

TEST(NullAudioDeviceTest, UnknownIdsAndNullClipsAreHarmless) {
  NullAudioDevice device;
  EXPECT_EQ(device.Play(nullptr, 1.0f, 1.0f, false), AudioDevice::kNoVoice);
  // Covers the reserved id and one that was not handed out. Each setter must do nothing, and the
  // voice count below shows that none of them created a voice.
  for (AudioDevice::VoiceId id : {AudioDevice::kNoVoice, 12345u}) {
    device.Pause(id);
    device.Resume(id);
    device.SetVolume(id, 0.5f);
    device.SetPitch(id, 2.0f);
    device.SetLoop(id, true);
    device.Stop(id);
    EXPECT_FALSE(device.IsPlaying(id));
    EXPECT_FALSE(device.IsPaused(id));
    EXPECT_EQ(device.Time(id), 0.0f);
    EXPECT_EQ(device.Clip(id), nullptr);
  }
  EXPECT_EQ(device.VoiceCount(), 0u);
}

// A zero-length clip has nothing to wrap around, so looping cannot keep it alive. The voice still
// counts as playing until the first Update notices the end.
TEST(NullAudioDeviceTest, EmptyClipEndsAtTheNextUpdateEvenWhenLooping) {
  const AudioClip empty;
  NullAudioDevice device;
  const auto id = device.Play(&empty, 1.0f, 1.0f, true);
  EXPECT_TRUE(device.IsPlaying(id));
  device.Update(1.0f / 60.0f);
  EXPECT_FALSE(device.IsPlaying(id));
}

struct ClampCase {
  float given;
  float volume;
  float pitch;
};
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << "given " << c.given;
}

class NullClampTest : public ::testing::TestWithParam<ClampCase> {};

// One input goes to both settings because their ranges differ: 3.0 is cut to 1 as a volume but
// kept as a pitch. The master volume must follow the same range as a voice's volume.
TEST_P(NullClampTest, VolumeAndPitchStayInRange) {
  const AudioClip clip = SilentClip(1.0);
  NullAudioDevice device;
  const auto id = device.Play(&clip, GetParam().given, GetParam().given, false);
  EXPECT_FLOAT_EQ(device.Volume(id), GetParam().volume);
  EXPECT_FLOAT_EQ(device.Pitch(id), GetParam().pitch);
  device.SetMasterVolume(GetParam().given);
  EXPECT_FLOAT_EQ(device.MasterVolume(), GetParam().volume);
}

// NaN fails ordinary range comparisons, so it has its own expected result, 1 for both settings.
// Zero is a valid volume, but as a pitch it is raised to the minimum.
INSTANTIATE_TEST_SUITE_P(Values, NullClampTest,
                         ::testing::Values(ClampCase{0.5f, 0.5f, 0.5f}, ClampCase{3.0f, 1.0f, 3.0f},
                                           ClampCase{20.0f, 1.0f, AudioDevice::kMaxPitch},
                                           ClampCase{0.0f, 0.0f, AudioDevice::kMinPitch},
                                           ClampCase{-1.0f, 0.0f, AudioDevice::kMinPitch},
                                           ClampCase{std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) {
                           return testnames::TestName("given", info.param.given);
                         });

// Negative, infinite and NaN steps must leave the voice as it was. If a NaN were added to the
// time, the position would stay NaN from then on.
TEST(NullAudioDeviceTest, IgnoresBadFrameTimes) {
  const AudioClip clip = SilentClip(1.0);
  NullAudioDevice device;
  const auto id = device.Play(&clip, 1.0f, 1.0f, false);
  device.Update(0.1f);
  device.Update(-5.0f);
  device.Update(std::numeric_limits<float>::infinity());
  device.Update(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(device.IsPlaying(id));
  EXPECT_FLOAT_EQ(device.Time(id), 0.1f);
}

}  // namespace
}  // namespace engine
