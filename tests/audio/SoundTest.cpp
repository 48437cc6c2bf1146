// A fighter's sound record: its clip, loop flag, fades and the restart that cancels a fade.

#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "audio/Sound.h"

namespace audio_test {
namespace {

// Runs a Sound against a live AudioSource, with the engine ticked in steps of 1/60 s so that fades
// advance in simulated time. Each test builds a record with Data, attaches the source through
// SetSource before the first play call, and then reads the result from the source, not from the
// Sound. Data's pitch of 1.25 differs from the neutral 1, so a pitch that was never applied would
// show.
SoundData Data(const char* clip, float volume, bool loop) {
  SoundData data;
  data.soundIndex = SoundIndex::KI_CHARGE_LOOP;
  data.clip = clip;
  data.volume = volume;
  data.pitch = 1.25f;
  data.isLoop = loop;
  return data;
}

class SoundTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    source = engine::GameObject::Create("sound_0")->AddComponent<engine::AudioSource>();
  }
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundTest, PlayDuringASmoothStopCancelsTheFadeAndPlaysAtTheRecordsVolume) {
  Sound sound(Data(kLoopClip, 0.6f, true));
  sound.SetSource(source);
  sound.Play();
  sound.StopSmooth();
  // 0.2 s is 12 frames, about half of the fade: the volume has dropped but the source has not
  // stopped yet.
  TickSeconds(0.2f);
  ASSERT_LT(source->volume(), 0.6f);

  sound.Play();
  EXPECT_FLOAT_EQ(source->volume(), 0.6f);
  TickSeconds(0.6f);  // past the end the fade would have had
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.6f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.25f);
}

TEST_F(SoundTest, ASmoothStopFadesOverFourTenthsThenStops) {
  Sound sound(Data(kLoopClip, 0.6f, true));
  sound.SetSource(source);
  sound.Play();
  sound.StopSmooth();
  TickSeconds(0.3f);
  EXPECT_TRUE(source->isPlaying());
  // 18 + 9 frames make 0.45 s, just past the 0.4 s fade.
  TickSeconds(0.15f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

TEST_F(SoundTest, NewDataGivesTheSourceItsClipAndLoopFlag) {
  Sound sound(Data(kLoopClip, 0.6f, true));
  sound.SetSource(source);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name, "ki_charge_loop");
  EXPECT_TRUE(source->loop());

  // SetSource is not called again: new data has to reach the source already attached.
  sound.SetSoundData(Data(kHitClip, 0.9f, false));
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name, "punch_hit");
  EXPECT_FALSE(source->loop());

  sound.SetSoundData(Data("", 0.9f, false));  // no clip: silent
  sound.Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundTest, PauseHoldsTheSoundAndResumeContinuesIt) {
  Sound sound(Data(kLoopClip, 0.6f, true));
  sound.SetSource(source);
  sound.Play();
  Tick(3);
  sound.Pause();
  EXPECT_TRUE(source->isPaused());
  sound.Resume();
  EXPECT_TRUE(source->isPlaying());
  sound.Stop();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace audio_test
