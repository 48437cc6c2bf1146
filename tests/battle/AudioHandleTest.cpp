// A fighter's sound handle: its holder and sources, the first entry of an index winning, the
// swap after a transformation and the mute decided once at set-up.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "../audio/AudioTestKit.h"
#include "fighters/kit/AudioHandle.h"

namespace audio_test {
namespace {

// Builds a fighter with an AudioHandle from a list of records and checks which of its sources
// play, pause or change clip. Handle creates the object and runs InitAudio, which makes the sounds
// in list order, so position i in the list, in h->sounds and among the holder's children means the
// same sound. The tests act through the handle's index-based calls and read the effect from the
// source at a position. The mute is read during InitAudio, so a test must set the preference
// before calling Handle.
SoundData Entry(SoundIndex index, const char* clip, bool loop = false) {
  SoundData data;
  data.soundIndex = index;
  data.clip = clip;
  data.isLoop = loop;
  return data;
}

class AudioHandleTest : public AudioTest {
 protected:
  AudioHandle* Handle(const std::vector<SoundData>& list) {
    // The holder's name is built from this one: "Player" gives "Player_sound_manager".
    engine::GameObject* fighter = engine::GameObject::Create("Player");
    AudioHandle* handle = fighter->AddComponent<AudioHandle>();
    handle->InitAudio(list);
    return handle;
  }
  static engine::AudioSource* Source(AudioHandle* h, std::size_t i) { return h->sounds[i]->source.Get(); }
};

TEST_F(AudioHandleTest, SetUpMakesAHolderWithOneSourcePerEntry) {
  AudioHandle* h =
      Handle({Entry(SoundIndex::JUMP, kWhooshClip), Entry(SoundIndex::KI_CHARGE_LOOP, kLoopClip, true)});
  engine::Transform* holder = h->transform()->Find("Player_sound_manager");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->childCount(), 2u);
  ASSERT_EQ(h->sounds.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    engine::GameObject* child = holder->GetChild(i)->gameObject();
    EXPECT_EQ(child->name(), fmt::format("sound_{}", i));
    EXPECT_EQ(child->GetComponent<engine::AudioSource>(), Source(h, i));
  }
  EXPECT_EQ(Source(h, 0)->clip->name, "whoosh");
  EXPECT_FALSE(Source(h, 0)->loop());
  EXPECT_TRUE(Source(h, 1)->loop());
}

TEST_F(AudioHandleTest, OnlyTheFirstEntryOfAnIndexPlaysStopsOrFades) {
  struct Case {
    const char* what;
    std::function<void(AudioHandle&)> call;
  };
  const Case cases[] = {
      {"stop", [](AudioHandle& h) { h.StopSound(SoundIndex::KI_CHARGE_LOOP); }},
      {"fade", [](AudioHandle& h) { h.StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP); }},
  };
  // Each pass builds a new fighter. The duplicate of the first pass is left looping, which does no
  // harm because the checks read only the current handle's sources.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioHandle* h =
        Handle({Entry(SoundIndex::HIT_1, kHitClip), Entry(SoundIndex::KI_CHARGE_LOOP, kLoopClip, true),
                Entry(SoundIndex::KI_CHARGE_LOOP, kLoopClip, true)});
    h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
    EXPECT_TRUE(Source(h, 1)->isPlaying());
    EXPECT_FALSE(Source(h, 2)->isPlaying());
    h->sounds[2]->Play();  // the duplicate sounding too: only the first may be touched
    c.call(*h);
    // 0.5 s outlasts the 0.4 s fade, so one wait serves both the immediate stop and the smooth
    // one.
    TickSeconds(0.5f);
    EXPECT_FALSE(Source(h, 1)->isPlaying());
    EXPECT_TRUE(Source(h, 2)->isPlaying());
    // Entry sets no volume, so 0.7 is what a record carries without one; a fade reaching the
    // duplicate would have lowered it.
    EXPECT_FLOAT_EQ(Source(h, 2)->volume(), 0.7f);
    EXPECT_FALSE(Source(h, 0)->isPlaying());
  }
}

TEST_F(AudioHandleTest, PauseAndResumeReachEverySoundWhateverTheIndex) {
  AudioHandle* h =
      Handle({Entry(SoundIndex::JUMP, kLoopClip, true), Entry(SoundIndex::KI_CHARGE_LOOP, kLoopClip, true)});
  h->sounds[0]->Play();
  h->sounds[1]->Play();
  h->PauseSound(SoundIndex::KI_CHARGE_LOOP);
  EXPECT_TRUE(Source(h, 0)->isPaused());
  EXPECT_TRUE(Source(h, 1)->isPaused());
  // None matches neither entry, yet both sounds resume: the argument does not select anything.
  h->ResumeSound(SoundIndex::None);
  EXPECT_TRUE(Source(h, 0)->isPlaying());
  EXPECT_TRUE(Source(h, 1)->isPlaying());
}

TEST_F(AudioHandleTest, AfterATransformationTheIthSoundTakesTheIthNewEntry) {
  AudioHandle* h = Handle({Entry(SoundIndex::ATK_1, kShortClip), Entry(SoundIndex::ATK_2, kShortClip)});
  h->LoadAudio({Entry(SoundIndex::ATK_1, kWhooshClip), Entry(SoundIndex::ATK_2, kLoopClip, true)});
  EXPECT_EQ(Source(h, 0)->clip->name, "whoosh");
  EXPECT_EQ(Source(h, 1)->clip->name, "ki_charge_loop");
  EXPECT_TRUE(Source(h, 1)->loop());
  h->PlaySound(SoundIndex::ATK_2);
  EXPECT_TRUE(Source(h, 1)->isPlaying());
}

TEST_F(AudioHandleTest, SoundOffAtSetUpKeepsTheFighterSilentEvenWhenSwitchedOnLater) {
  SetSoundOn(false);
  AudioHandle* h =
      Handle({Entry(SoundIndex::JUMP, kWhooshClip), Entry(SoundIndex::KI_CHARGE_LOOP, kLoopClip, true)});
  EXPECT_TRUE(h->isMute);
  SetSoundOn(true);
  h->PlaySound(SoundIndex::JUMP);
  h->PlaySound(SoundIndex::KI_CHARGE_LOOP);
  // A muted handle also ignores the new entries, so the first record still names the whoosh
  // afterwards.
  h->LoadAudio({Entry(SoundIndex::JUMP, kHitClip), Entry(SoundIndex::KI_CHARGE_LOOP, kHitClip)});
  Tick();
  EXPECT_EQ(device.PlayCount(), 0u);
  EXPECT_EQ(h->sounds[0]->soundData.clip, kWhooshClip);

  // The next battle's fighter hears the setting as it is then.
  AudioHandle* next = Handle({Entry(SoundIndex::JUMP, kWhooshClip)});
  EXPECT_FALSE(next->isMute);
  next->PlaySound(SoundIndex::JUMP);
  // The device is shared by both fighters, so a count of 1 also shows that the muted one added
  // nothing.
  EXPECT_EQ(device.PlayCount(), 1u);
}

}  // namespace
}  // namespace audio_test
