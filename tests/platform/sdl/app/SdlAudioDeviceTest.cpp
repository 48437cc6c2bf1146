/*
 * Checks how the SDL audio device maps voices to SDL_mixer channels, and how it handles time,
 * pitch, looping, volume and bad input. The fixture opens the device on the dummy driver with a
 * clock that the tests move by hand, so a voice's position and end follow that clock while the
 * mixer runs in real time. Most tests start voices, advance the clock and compare the device's
 * answers with the mixer's own state. The log and the installed audio device are global, so the
 * log is cleared before each device is opened in the fixture.
 */
#include "platform/sdl/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SdlAppTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace sdlbackend {
namespace {

using VoiceId = engine::AudioDevice::VoiceId;

// A quiet tone, stereo at 44100 Hz, `seconds` long.
std::unique_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds, int channels = 2) {
  // The data is interleaved, so its size is frames times channels: 0.05 s in stereo is 2205 frames
  // and 4410 samples. The samples climb from 0 to 252 and start over, far below the 16-bit peak of
  // 32767.
  auto clip = std::make_unique<engine::AudioClip>();
  clip->name = name;
  clip->channels = channels;
  clip->sampleRate = 44100;
  const auto frames = static_cast<std::size_t>(seconds * 44100.0f);
  clip->data.resize(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < clip->data.size(); ++i)
    clip->data[i] = static_cast<std::int16_t>((i % 64) * 4);
  return clip;
}

// The mixer really plays on the dummy driver, in real time, so clips that must still be sounding at the
// end of a test are far longer than the test; voices end early only when the test's clock says so.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver hints must be set before Open, since SDL picks its audio driver when audio
    // starts.
    testing::UseDummyDrivers();
    engine::Log::Clear();
    AudioOptions options;
    // Eight is fewer than the 40 voices of the overlap test, so that test forces the mixer to
    // grow.
    options.initialChannels = 8;
    // The lambda reads nowMs_ at each call, so a change to the member is the device's new time.
    options.clock = [this] { return nowMs_; };
    std::string error;
    device_ = SdlAudioDevice::Open(options, error);
    ASSERT_NE(device_, nullptr) << error;
  }

  // The clock moves first, so Update already sees the new time when it looks for voices that have
  // ended.
  void Advance(std::uint64_t ms) {
    nowMs_ += ms;
    device_->Update(static_cast<float>(ms) / 1000.0f);
  }

  std::uint64_t nowMs_ = 1000;
  std::unique_ptr<engine::AudioClip> longClip_ = MakeClip("long", 30.0f);
  std::unique_ptr<engine::AudioClip> shortClip_ = MakeClip("short", 0.05f);
  // Declared last and so destroyed first, while the clips its voices may use and the clock value
  // it reads still exist.
  std::unique_ptr<SdlAudioDevice> device_;
};

TEST_F(SdlAudioDeviceTest, ShortClipsInSequenceReuseOneChannel) {
  const int channelsAtStart = device_->MixerChannelCount();
  for (int i = 0; i < 200; ++i) {
    const VoiceId id = device_->Play(shortClip_.get(), 1.0f, 1.0f, false);
    ASSERT_TRUE(device_->IsPlaying(id));
    // The previous voice has ended by now, so channel 0 must be free again; 200 plays would
    // otherwise run far past the eight initial channels.
    ASSERT_EQ(device_->ChannelOf(id), 0) << "play " << i;
    Advance(60);  // past the 50 ms clip
    ASSERT_FALSE(device_->IsPlaying(id)) << "play " << i;
  }
  EXPECT_EQ(device_->MixerChannelCount(), channelsAtStart);
  EXPECT_EQ(device_->BusyChannelCount(), 0);
  // Ended voices are dropped from the device's list, not just marked as finished.
  EXPECT_EQ(device_->VoiceCount(), 0u);
}

TEST_F(SdlAudioDeviceTest, OverlappingVoicesGrowTheMixerOnceThenReuseIt) {
  std::set<int> channels;
  for (int i = 0; i < 40; ++i)
    channels.insert(device_->ChannelOf(device_->Play(longClip_.get(), 1, 1, false)));
  // A single voice without a channel would add -1 as a fortieth distinct value, so the size alone
  // proves too little and -1 is checked separately.
  EXPECT_EQ(channels.size(), 40u);  // one channel per sounding voice
  EXPECT_EQ(channels.count(-1), 0u);
  const int grown = device_->MixerChannelCount();
  EXPECT_GE(grown, 40);

  device_->StopAll();
  EXPECT_EQ(device_->BusyChannelCount(), 0);
  // Five rounds start 200 more voices, yet the channel count stays put because StopAll frees the
  // channels each time.
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 40; ++i)
      device_->Play(longClip_.get(), 1, 1, false);
    device_->StopAll();
  }
  EXPECT_EQ(device_->MixerChannelCount(), grown);
}

TEST_F(SdlAudioDeviceTest, LoopingVoiceKeepsItsChannelWhileOneShotsComeAndGo) {
  const VoiceId loop = device_->Play(shortClip_.get(), 1, 1, true);
  const int channel = device_->ChannelOf(loop);
  ASSERT_GE(channel, 0);
  for (int i = 0; i < 50; ++i) {
    const VoiceId shot = device_->Play(shortClip_.get(), 1, 1, false);
    EXPECT_NE(device_->ChannelOf(shot), channel);
    // 70 ms ends the 50 ms one-shot and carries the loop past its own end, so the loop has to wrap
    // in every pass.
    Advance(70);
    ASSERT_TRUE(device_->IsPlaying(loop)) << "pass " << i;
    ASSERT_EQ(device_->ChannelOf(loop), channel);
    // Clip time wraps around the 50 ms clip.
    ASSERT_LT(device_->Time(loop), shortClip_->Length());
  }
  EXPECT_EQ(device_->BusyChannelCount(), 1);
}

TEST_F(SdlAudioDeviceTest, StoppedVoiceFreesItsChannelAndIsForgotten) {
  const VoiceId a = device_->Play(longClip_.get(), 1, 1, false);
  const VoiceId b = device_->Play(longClip_.get(), 1, 1, false);
  const int channelOfA = device_->ChannelOf(a);
  Advance(500);
  device_->Stop(a);
  EXPECT_FALSE(device_->IsPlaying(a));
  EXPECT_FALSE(device_->IsPaused(a));
  // Half a second had played, but a stopped voice is unknown to the device and reads as time 0.
  EXPECT_EQ(device_->Time(a), 0.0f);
  EXPECT_EQ(Mix_Playing(channelOfA), 0);

  const VoiceId c = device_->Play(longClip_.get(), 1, 1, false);
  // The freed channel is taken before any unused one, while b keeps its own.
  EXPECT_EQ(device_->ChannelOf(c), channelOfA);
  EXPECT_TRUE(device_->IsPlaying(b));
  EXPECT_EQ(device_->BusyChannelCount(), 2);
}

TEST_F(SdlAudioDeviceTest, PausedVoiceHoldsItsTimeAndIsNotPlaying) {
  const VoiceId id = device_->Play(longClip_.get(), 1, 1, false);
  const int channel = device_->ChannelOf(id);
  Advance(1000);
  EXPECT_NEAR(device_->Time(id), 1.0f, 1e-4);

  device_->Pause(id);
  EXPECT_FALSE(device_->IsPlaying(id));
  EXPECT_TRUE(device_->IsPaused(id));
  EXPECT_EQ(Mix_Paused(channel), 1);
  EXPECT_EQ(Mix_Playing(channel), 1);  // the mixer still counts it, the device does not
  Advance(60000);                      // longer than the clip: a paused voice never finishes
  EXPECT_TRUE(device_->IsPaused(id));
  EXPECT_NEAR(device_->Time(id), 1.0f, 1e-4);

  device_->Resume(id);
  EXPECT_TRUE(device_->IsPlaying(id));
  EXPECT_FALSE(device_->IsPaused(id));
  EXPECT_EQ(Mix_Paused(channel), 0);
  Advance(500);
  // The 60 s spent paused do not count: 1.0 s before the pause plus 0.5 s after it.
  EXPECT_NEAR(device_->Time(id), 1.5f, 1e-4);
}

TEST_F(SdlAudioDeviceTest, PausedOneShotEndsOnlyAfterResuming) {
  const auto clip = MakeClip("ten seconds", 10.0f);
  const VoiceId voice = device_->Play(clip.get(), 1, 1, false);
  Advance(4000);
  device_->Pause(voice);
  Advance(50000);
  EXPECT_TRUE(device_->IsPaused(voice));
  device_->Resume(voice);
  Advance(5000);
  EXPECT_TRUE(device_->IsPlaying(voice));  // 9 s of the 10 s clip
  // Played time is now 4 + 5 + 2 = 11 s, past the 10 s clip; the 50 s of pause are left out.
  Advance(2000);
  EXPECT_FALSE(device_->IsPlaying(voice));
  EXPECT_FALSE(device_->IsPaused(voice));
}

TEST_F(SdlAudioDeviceTest, VoiceIdsAreNeverReused) {
  std::set<VoiceId> seen;
  VoiceId last = engine::AudioDevice::kNoVoice;
  for (int i = 0; i < 300; ++i) {
    // Every third voice loops and every second one is stopped, so ids are checked across loops,
    // natural ends and stops. The loops started at odd i (3, 9, 15 and so on) are never stopped
    // and keep their channels.
    const VoiceId id = device_->Play(shortClip_.get(), 1, 1, i % 3 == 0);
    ASSERT_NE(id, engine::AudioDevice::kNoVoice);
    // Strictly rising ids already rule out reuse; the set also keeps them for the check after the
    // loop.
    ASSERT_GT(id, last);
    ASSERT_TRUE(seen.insert(id).second);
    last = id;
    if (i % 2 == 0) device_->Stop(id);
    Advance(60);
  }
  // Old ids stay unknown even though their channels now serve other voices.
  for (VoiceId old : seen) {
    if (device_->IsPlaying(old)) continue;  // the looping survivors
    EXPECT_EQ(device_->ChannelOf(old), -1);
  }
}

TEST_F(SdlAudioDeviceTest, PitchScalesClipTimeAndSharesResampledSounds) {
  const VoiceId fast = device_->Play(longClip_.get(), 1, 2.0f, false);
  const VoiceId alsoFast = device_->Play(longClip_.get(), 1, 2.001f, false);  // rounds to the same step
  const VoiceId normal = device_->Play(longClip_.get(), 1, 1.0f, false);      // plays clip data in place
  // The two fast voices share one resampled sound, and the voice at normal pitch adds none.
  EXPECT_EQ(device_->CachedSoundCount(), 1u);
  Advance(1000);
  EXPECT_NEAR(device_->Time(fast), 2.0f, 1e-3);
  EXPECT_NEAR(device_->Time(alsoFast), 2.0f, 1e-3);
  EXPECT_NEAR(device_->Time(normal), 1.0f, 1e-3);

  device_->SetPitch(normal, 0.5f);  // continues from 1.0 s at half speed
  Advance(1000);
  // The new pitch counts only from the change on: 1.0 s already played plus 1 s at half speed
  // gives 1.5 s.
  EXPECT_NEAR(device_->Time(normal), 1.5f, 1e-3);
  EXPECT_TRUE(device_->IsPlaying(normal));
  EXPECT_EQ(Mix_Playing(device_->ChannelOf(normal)), 1);
  // Half speed needs a resampled sound of its own, beside the one for double speed.
  EXPECT_EQ(device_->CachedSoundCount(), 2u);
}

TEST_F(SdlAudioDeviceTest, PitchChangedWhilePausedStartsOnResume) {
  const VoiceId id = device_->Play(longClip_.get(), 1, 1, false);
  Advance(2000);
  device_->Pause(id);
  device_->SetPitch(id, 2.0f);
  Advance(3000);
  EXPECT_TRUE(device_->IsPaused(id));
  EXPECT_NEAR(device_->Time(id), 2.0f, 1e-3);
  device_->Resume(id);
  EXPECT_EQ(Mix_Playing(device_->ChannelOf(id)), 1);
  Advance(1000);
  // 2 s before the pause, nothing for the 3 s within it, then 1 s at double speed: 4.0 s.
  EXPECT_NEAR(device_->Time(id), 4.0f, 1e-3);
}

TEST_F(SdlAudioDeviceTest, TurningLoopingOffEndsAtTheEndOfThePass) {
  const auto clip = MakeClip("ten seconds", 10.0f);
  const VoiceId id = device_->Play(clip.get(), 1, 1, true);
  Advance(23000);
  // 23 s is two full passes of 10 s and 3 s of the third.
  EXPECT_NEAR(device_->Time(id), 3.0f, 1e-3);
  device_->SetLoop(id, false);
  Advance(6000);
  // The voice has run for 29 s in all but must not end yet: with looping off, only the rest of the
  // third pass counts, and it stands at 9 s.
  EXPECT_TRUE(device_->IsPlaying(id));
  EXPECT_NEAR(device_->Time(id), 9.0f, 1e-3);
  Advance(2000);
  EXPECT_FALSE(device_->IsPlaying(id));
}

TEST_F(SdlAudioDeviceTest, TurningLoopingOnKeepsAOneShotGoing) {
  const auto clip = MakeClip("ten seconds", 10.0f);
  const VoiceId id = device_->Play(clip.get(), 1, 1, false);
  Advance(5000);
  device_->SetLoop(id, true);
  Advance(10000);
  EXPECT_TRUE(device_->IsPlaying(id));
  // 15 s in all is one full pass and 5 s of the second.
  EXPECT_NEAR(device_->Time(id), 5.0f, 1e-3);
}

TEST_F(SdlAudioDeviceTest, VolumeTimesMasterSetsTheChannelVolume) {
  struct Case {
    float volume, master;
    int expected;
  };
  const VoiceId id = device_->Play(longClip_.get(), 1, 1, false);
  const int channel = device_->ChannelOf(id);
  // The expected value is volume times master on the mixer's scale of 0 to 128, as in 0.5 x 0.5 x
  // 128 = 32. Volumes outside 0 to 1 are clamped, so 2 gives 128 and -1 gives 0.
  for (const Case& c : {Case{1, 1, 128}, Case{0.5f, 1, 64}, Case{0.5f, 0.5f, 32}, Case{2, 1, 128},
                        Case{-1, 1, 0}, Case{1, 0, 0}}) {
    device_->SetMasterVolume(c.master);
    device_->SetVolume(id, c.volume);
    // Passing -1 to Mix_Volume reads the volume without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), c.expected) << c.volume << " x " << c.master;
  }
  device_->SetMasterVolume(0.25f);
  EXPECT_FLOAT_EQ(device_->MasterVolume(), 0.25f);
  // A voice started after the master change must pick it up as well: 1 x 0.25 x 128 = 32.
  const VoiceId later = device_->Play(longClip_.get(), 1, 1, false);
  EXPECT_EQ(Mix_Volume(device_->ChannelOf(later), -1), 32);
}

TEST_F(SdlAudioDeviceTest, NullAndEmptyClips) {
  EXPECT_EQ(device_->Play(nullptr, 1, 1, false), engine::AudioDevice::kNoVoice);
  engine::AudioClip empty;
  for (bool loop : {false, true}) {
    // Unlike a null clip, an empty one gets a valid id, but no channel. It ends at the next update
    // even when looping, as it has no length to repeat.
    const VoiceId id = device_->Play(&empty, 1, 1, loop);
    ASSERT_NE(id, engine::AudioDevice::kNoVoice);
    EXPECT_EQ(device_->ChannelOf(id), -1);
    Advance(1);
    EXPECT_FALSE(device_->IsPlaying(id)) << "loop " << loop;
  }
}

TEST_F(SdlAudioDeviceTest, UnknownIdsAreIgnored) {
  const VoiceId id = device_->Play(longClip_.get(), 0.5f, 1, false);
  // Ids only rise and this is the first voice, so id + 100 has not been handed out.
  const VoiceId unknown = id + 100;
  device_->Pause(unknown);
  device_->Resume(unknown);
  device_->SetVolume(unknown, 0);
  device_->SetPitch(unknown, 3);
  device_->SetLoop(unknown, true);
  device_->Stop(unknown);
  device_->Stop(engine::AudioDevice::kNoVoice);
  EXPECT_FALSE(device_->IsPlaying(unknown));
  EXPECT_FALSE(device_->IsPaused(unknown));
  EXPECT_EQ(device_->Time(unknown), 0.0f);
  EXPECT_TRUE(device_->IsPlaying(id));
  // 0.5 x 128 = 64, so the volume of 0 sent to the unknown id did not reach the real voice.
  EXPECT_EQ(Mix_Volume(device_->ChannelOf(id), -1), 64);
  EXPECT_EQ(device_->VoiceCount(), 1u);
}

TEST_F(SdlAudioDeviceTest, MonoClipsAreConvertedForTheStereoMixer) {
  const auto mono = MakeClip("mono", 30.0f, 1);
  const VoiceId id = device_->Play(mono.get(), 1, 1, false);
  // A stereo clip at normal pitch plays in place and caches nothing; the one entry here is the
  // converted copy.
  EXPECT_EQ(device_->CachedSoundCount(), 1u);
  EXPECT_EQ(Mix_Playing(device_->ChannelOf(id)), 1);
  Advance(250);
  EXPECT_NEAR(device_->Time(id), 0.25f, 1e-3);
}

TEST_F(SdlAudioDeviceTest, SecondDeviceIsRefusedWithAReason) {
  std::string error;
  // The fixture's device is still open at this point, which is what makes this second Open fail.
  EXPECT_EQ(SdlAudioDevice::Open({}, error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos) << error;
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "already open"));
}

TEST_F(SdlAudioDeviceTest, DestroyingTheInstalledDeviceFallsBackToTheNullOne) {
  // AudioSystem gets a plain pointer and device_ stays the owner, so the destructor must uninstall
  // the device or AudioSystem would be left with a dangling pointer.
  engine::AudioSystem::SetDevice(device_.get());
  ASSERT_EQ(&engine::AudioSystem::Device(), device_.get());
  device_.reset();
  EXPECT_NE(dynamic_cast<engine::NullAudioDevice*>(&engine::AudioSystem::Device()), nullptr);
}

// Runs without the fixture, whose open device would make Open fail before any driver was tried.
TEST(SdlAudioDeviceOpenTest, MissingDriverFailsWithSdlsReason) {
  testing::UseDummyDrivers();
  // Override priority beats both the dummy hint set above and an SDL_AUDIODRIVER variable in the
  // environment.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  engine::Log::Clear();
  std::string error;
  auto device = SdlAudioDevice::Open({}, error);
  // Hints last for the whole process, so the bad driver name is cleared before another test opens
  // audio.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  EXPECT_EQ(device, nullptr);
  EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "without sound"));
}

}  // namespace
}  // namespace sdlbackend
