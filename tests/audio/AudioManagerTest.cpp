// The menu sounds and music tracks of the game-wide audio manager.

#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "audio/AudioComponents.h"
#include "audio/AudioManager.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace audio_test {
namespace {

// Sets only what the tests vary; the source keeps its default until the manager fills it in.
MenuSound MakeSound(MenuSoundIndex index, const char* clip, float volume = 0.7f) {
  MenuSound sound;
  sound.soundIndex = index;
  sound.clip = clip;
  sound.volume = volume;
  return sound;
}

Music MakeMusic(MusicIndex index, const char* clip, float volume = 1.0f) {
  Music music;
  music.musicIndex = index;
  music.clip = clip;
  music.volume = volume;
  return music;
}

// Builds its managers in code, so each test decides its own entries and volumes. SourceOf reads
// the audio source an entry was bound to.
class AudioManagerTest : public AudioTest {
 protected:
  // A manager placed in the scene with the given entries, started.
  AudioManager* Place(std::vector<MenuSound> sounds, std::vector<Music> musics) {
    // The lists are filled between AddComponent and the Tick, so the manager's Start already sees
    // the entries.
    AudioManager* m = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    m->sounds = std::move(sounds);
    m->musics = std::move(musics);
    Tick();
    return m;
  }
  static engine::AudioSource* SourceOf(const MenuSound& s) { return s.source.Get(); }
  static engine::AudioSource* SourceOf(const Music& m) { return m.source.Get(); }
};

// Children come in list order with sounds before music, so 0 and 1 are the sounds and 2 is the
// track. The sounds must have their clips right after Start, the track only once it is played.
TEST_F(AudioManagerTest, StartGivesEachEntryANamedChildWithItsClipAndMusicLoopsWithItsClipFromTheFirstPlay) {
  AudioManager* m =
      Place({MakeSound(MenuSoundIndex::CLICK, kShortClip), MakeSound(MenuSoundIndex::BACK, kHitClip)},
            {MakeMusic(MusicIndex::MENU, kWhooshClip)});
  engine::Transform* root = m->transform();
  ASSERT_EQ(root->childCount(), 3u);
  const char* names[] = {"sound_0", "sound_1", "music_0"};
  const char* clips[] = {"menu_click", "punch_hit", "whoosh"};
  for (std::size_t i = 0; i < 3; ++i) {
    engine::GameObject* child = root->GetChild(i)->gameObject();
    EXPECT_EQ(child->name(), names[i]);
    auto* source = child->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr) << names[i];
    EXPECT_EQ(source->loop(), i == 2) << names[i];
    if (i == 2) {
      // A track is made when it first plays.
      EXPECT_EQ(source->clip, nullptr);
      // Played between the two clip checks: the shared assertion below would fail for the track
      // without it.
      m->PlayMusic(MusicIndex::MENU);
    }
    ASSERT_NE(source->clip, nullptr) << names[i];
    EXPECT_EQ(source->clip->name, clips[i]);
  }
  // The entry must be bound to its own child's source, here the second sound to the child at index
  // 1.
  EXPECT_EQ(SourceOf(m->sounds[1]), root->GetChild(1)->gameObject()->GetComponent<engine::AudioSource>());
}

// Two entries share CLICK. Their volumes, 0.5 and 0.9, differ so that the check shows whose
// settings were used, and the BACK entry in front makes the first match entry 1 rather than entry
// 0.
TEST_F(AudioManagerTest, OnlyTheFirstMenuSoundWithAnIndexPlaysAndOnlyWithSoundOn) {
  AudioManager* m =
      Place({MakeSound(MenuSoundIndex::BACK, kHitClip), MakeSound(MenuSoundIndex::CLICK, kShortClip, 0.5f),
             MakeSound(MenuSoundIndex::CLICK, kHitClip, 0.9f)},
            {});
  m->PlaySound(MenuSoundIndex::CLICK);
  EXPECT_TRUE(SourceOf(m->sounds[1])->isPlaying());
  EXPECT_FLOAT_EQ(SourceOf(m->sounds[1])->volume(), 0.5f);
  EXPECT_FALSE(SourceOf(m->sounds[2])->isPlaying());
  EXPECT_FALSE(SourceOf(m->sounds[0])->isPlaying());

  Tick(10);  // the click has ended
  SetSoundOn(false);
  // Taken after the sound is switched off; neither of the next two calls may raise it.
  const std::size_t played = device.PlayCount();
  m->PlaySound(MenuSoundIndex::CLICK);
  m->PlaySound(MenuSoundIndex::FIGHT);  // no such entry
  EXPECT_EQ(device.PlayCount(), played);
}

// The refused PlayMusic must leave currentMusic on MENU, because the later fade has to act on the
// track that is still sounding.
TEST_F(AudioManagerTest, PlayMusicWithMusicOffKeepsTheCurrentTrackForTheNextFade) {
  AudioManager* m =
      Place({}, {MakeMusic(MusicIndex::MENU, kLoopClip, 0.8f), MakeMusic(MusicIndex::BATTLE, kWhooshClip)});
  engine::AudioSource* menu = SourceOf(m->musics[0]);
  engine::AudioSource* battle = SourceOf(m->musics[1]);
  m->PlayMusic(MusicIndex::MENU);
  EXPECT_EQ(m->currentMusic, MusicIndex::MENU);
  EXPECT_FLOAT_EQ(menu->volume(), 0.8f);

  SetMusicOn(false);
  m->PlayMusic(MusicIndex::BATTLE);
  EXPECT_EQ(m->currentMusic, MusicIndex::MENU);
  EXPECT_FALSE(battle->isPlaying());

  m->StopFadeMusic();
  // After 0.15 seconds the fade is under way, so the volume lies strictly between 0 and 0.8. After
  // 0.4 seconds in all it must be over, with the source stopped and the volume at 0.
  TickSeconds(0.15f);
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_GT(menu->volume(), 0.0f);
  EXPECT_LT(menu->volume(), 0.8f);
  TickSeconds(0.25f);
  EXPECT_FALSE(menu->isPlaying());
  EXPECT_FLOAT_EQ(menu->volume(), 0.0f);
}

TEST_F(AudioManagerTest, StoppingKeepsTheCurrentTrackAndARestartDuringAFadeKeepsPlaying) {
  AudioManager* m =
      Place({}, {MakeMusic(MusicIndex::MENU, kLoopClip, 0.8f), MakeMusic(MusicIndex::BATTLE, kLoopClip)});
  engine::AudioSource* menu = SourceOf(m->musics[0]);
  m->PlayMusic(MusicIndex::MENU);
  m->StopMusic();
  EXPECT_FALSE(menu->isPlaying());
  // currentMusic names the track chosen last, whether or not it is still playing.
  EXPECT_EQ(m->currentMusic, MusicIndex::MENU);

  m->PlayMusic(MusicIndex::MENU);
  m->StopFadeMusic();
  TickSeconds(0.1f);
  m->PlayMusic(MusicIndex::MENU);  // e.g. the menu loads again while its track fades out
  // Longer than the 0.4 seconds in which the test above sees a whole fade finish, so a fade that
  // was not cancelled would have silenced the track by now. The volume must also be back at the
  // entry's 0.8.
  TickSeconds(0.5f);
  EXPECT_TRUE(menu->isPlaying());
  EXPECT_FLOAT_EQ(menu->volume(), 0.8f);
  EXPECT_FALSE(SourceOf(m->musics[1])->isPlaying());
}

// There is no Tick between AddComponent and PlayMusic, so the source has to be made on demand
// rather than by Start.
TEST_F(AudioManagerTest, PlayingBeforeStartStillFindsItsSource) {
  AudioManager* m = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
  m->musics = {MakeMusic(MusicIndex::BATTLE, kLoopClip)};
  m->PlayMusic(MusicIndex::BATTLE);
  ASSERT_NE(SourceOf(m->musics[0]), nullptr);
  EXPECT_TRUE(SourceOf(m->musics[0])->isPlaying());
  Tick();
  // The Tick lets Start run after the source exists; it must reuse that child, as a second one
  // would mean the entry was set up twice.
  EXPECT_EQ(m->transform()->childCount(), 1u);
}

// For tests that build the manager from prefab JSON, where component types are found by their
// registered names. The base SetUp runs before the registrations.
class AudioManagerPrefabTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    engine::RegisterEngineComponents();
    RegisterAudioComponents();
  }
};

// Reads the project's own content, so the lists below pin the entries of the real manager prefab
// and their order. Adding, removing or moving an entry there means changing them here.
TEST_F(AudioManagerPrefabTest, EnsureBuildsTheManagerFromContentOnceAndKeepsItAcrossLoads) {
  engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
  engine.scenes().Register(1, "Menu", [](engine::Scene&) {});
  AudioManager* m = AudioManager::Ensure();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(AudioManager::Ensure(), m);
  EXPECT_EQ(AudioManager::I(), m);
  EXPECT_EQ(engine::FindObjectsOfType<AudioManager>(true).size(), 1u);

  // Collected into a vector so that one comparison covers number, kind and order.
  std::vector<MenuSoundIndex> sounds;
  for (const MenuSound& s : m->sounds)
    sounds.push_back(s.soundIndex);
  EXPECT_EQ(sounds, (std::vector<MenuSoundIndex>{MenuSoundIndex::BACK, MenuSoundIndex::CLICK,
                                                 MenuSoundIndex::CHOOSE, MenuSoundIndex::FIGHT}));
  std::vector<MusicIndex> musics;
  for (const Music& s : m->musics)
    musics.push_back(s.musicIndex);
  EXPECT_EQ(musics, (std::vector<MusicIndex>{MusicIndex::MENU, MusicIndex::BATTLE, MusicIndex::BATTLE_STORM,
                                             MusicIndex::BATTLE_DUSK, MusicIndex::BATTLE_ISLES}));

  // The manager must survive the scene change as the same object, and playing a track afterwards
  // shows that its music entry still works too.
  engine.scenes().LoadScene(1);
  Tick();
  EXPECT_EQ(AudioManager::I(), m);
  m->PlayMusic(MusicIndex::MENU);
  EXPECT_TRUE(m->FindMusic(MusicIndex::MENU)->IsPlaying());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// A manager still exists without its prefab, but its sounds list is empty. Requests then find
// nothing to play: the device count stays 0 and no error is logged.
TEST_F(AudioManagerPrefabTest, WithoutThePrefabTheManagerIsSilentAndNothingIsLogged) {
  AudioManager* m = AudioManager::I();  // the test content has no manager prefab
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->sounds.empty());
  m->PlaySound(MenuSoundIndex::CLICK);
  m->PlayMusic(MusicIndex::MENU);
  m->StopFadeMusic();
  EXPECT_EQ(device.PlayCount(), 0u);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// The first sound is valid and the second has an index name the enum lacks, so the reported path
// must point at the second element, counted from zero: sounds/1/soundIndex.
TEST_F(AudioManagerPrefabTest, ABadEntryNamesTheFileAndField) {
  const engine::Json json = engine::Json::parse(R"({"name": "M", "components": [{"type": "AudioManager",
      "sounds": [{"soundIndex": "CLICK", "clip": "Audio/menu_click"}, {"soundIndex": "LOUD", "clip": ""}]}]})");
  auto prefab = engine::Prefab::FromJson(json, "Audio/Broken.json");
  ASSERT_NE(prefab, nullptr);
  // FromJson still returns a prefab for this text; Instantiate is the call that fails, giving null
  // instead of a half-filled manager.
  EXPECT_EQ(engine::Instantiate(prefab.get()), nullptr);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Audio/Broken.json"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "sounds/1/soundIndex"));
}

}  // namespace
}  // namespace audio_test
