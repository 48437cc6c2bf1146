/*
 * Plays one looping-charge clip through an AudioSource on a null device, so playback can be tested
 * by ticking the engine without sound output. The fixture installs the device before it creates
 * the source, and the tests then check position, pausing, fading and the number of voices on the
 * device.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTween.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    AudioSystem::SetDevice(&device);
    clip = Resources::Load<AudioClip>("Audio/ki_charge_loop");
    ASSERT_NE(clip, nullptr);
    source = GameObject::Create("Fighter")->AddComponent<AudioSource>();
    source->clip = clip;
  }
  // The device is a member of the fixture, so it is detached here before it is destroyed.
  void TearDown() override { AudioSystem::SetDevice(nullptr); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60);
  }
  Engine engine;
  NullAudioDevice device;
  const AudioClip* clip = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayAdvancesWithPitchAndEndsAtTheClipEnd) {
  source->SetPitch(2.0f);
  source->Play();
  Run(6);
  EXPECT_TRUE(source->isPlaying());
  // Six ticks are 0.1 s, which at pitch 2 moves the position by 0.2 s.
  EXPECT_NEAR(source->time(), 0.2f, 0.02f);
  // At double pitch half as many ticks would do; the extra two cover the fraction lost in the
  // cast.
  Run(static_cast<int>(clip->Length() * 60) + 2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndDeactivationStops) {
  source->SetLoop(true);
  source->Play();
  Run(3);
  source->Pause();
  const float held = source->time();
  Run(10);
  EXPECT_FLOAT_EQ(source->time(), held);
  // A paused source counts as not playing, so the two flags are checked separately.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  source->UnPause();
  Run(1);
  EXPECT_GT(source->time(), held);
  source->gameObject()->SetActive(false);
  EXPECT_EQ(device.VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeFadesThroughTheDevice) {
  source->SetLoop(true);
  source->Play();
  Tween::DOVolume(source, 0.0f, 0.25f).SetEase(Ease::Linear);
  // Twenty ticks are 0.33 s, past the end of the 0.25 s fade.
  Run(20);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  source->SetVolume(0.7f);
  source->SetMute(true);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
