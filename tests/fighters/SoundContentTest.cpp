// The game's own sounds: every fighter sound of every archetype and form has a clip, the clips stay
// under the ceiling without clicks, and both music tracks are long loops that wrap cleanly.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../audio/AudioTestKit.h"
#include "audio/AudioComponents.h"
#include "audio/AudioManager.h"
#include "engine/audio/ClipFile.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/CharacterInfo.h"
#include "fighters/EnumNames.h"

namespace audio_test {
namespace {

namespace fs = std::filesystem;

constexpr float kCeiling = 0.95f;

std::vector<SoundIndex> FighterSoundIndices() {
  std::vector<SoundIndex> out;
  for (const auto& e : EnumEntries<SoundIndex>()) {
    if (e.value != SoundIndex::None) out.push_back(e.value);
  }
  return out;
}

// "CharacterInfo/<name>" of every file in the folder; `bases` picks the "_" archetypes or the forms.
std::vector<std::string> CharacterInfoFiles(bool bases) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(fs::path(VALDROME_CONTENT_DIR) / "CharacterInfo")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && (stem.front() == '_') == bases)
      out.push_back("CharacterInfo/" + stem);
  }
  std::sort(out.begin(), out.end());
  return out;
}

class AudioContentTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
  }
  // Every failure names the clip.
  static void ExpectLoadsWithoutClicks(const std::string& path, bool loops) {
    const auto* clip = engine::Resources::Load<engine::AudioClip>(path);
    ASSERT_NE(clip, nullptr) << path;
    ASSERT_GT(clip->Samples(), 0u) << path;
    const engine::ClipLevels levels = engine::MeasureClip(*clip);
    EXPECT_LE(levels.peak, kCeiling + 1e-4f) << path;
    EXPECT_GT(levels.rms, 0.01f) << path << " is nearly silent";
    if (loops) {
      EXPECT_LE(levels.loopStep, levels.typicalStep) << path << " jumps where it wraps";
    } else {
      for (int c = 0; c < clip->channels; ++c) {
        EXPECT_LT(std::abs(clip->At(0, c)), 330) << path << " starts with a click";
        EXPECT_LT(std::abs(clip->At(clip->Samples() - 1, c)), 330) << path << " ends with a click";
      }
    }
  }
};

TEST_F(AudioContentTest, EveryArchetypeGivesEveryFighterSoundItsOwnPlayableClip) {
  const std::vector<std::string> archetypes = CharacterInfoFiles(true);
  ASSERT_GE(archetypes.size(), 3u);
  std::set<std::string> clips;
  for (const std::string& archetype : archetypes) {
    SCOPED_TRACE(archetype);
    const engine::Json* json = engine::Resources::LoadJson(archetype);
    ASSERT_NE(json, nullptr);
    ASSERT_TRUE(json->contains("soundData"));
    std::map<SoundIndex, const engine::Json*> byIndex;
    for (const engine::Json& entry : json->at("soundData")) {
      const auto index = EnumFromName<SoundIndex>(entry.at("soundIndex").get<std::string>());
      ASSERT_TRUE(index.has_value()) << entry.dump();
      EXPECT_TRUE(byIndex.emplace(*index, &entry).second) << "repeated " << entry.dump();
    }
    for (SoundIndex index : FighterSoundIndices()) {
      const auto it = byIndex.find(index);
      ASSERT_NE(it, byIndex.end()) << EnumName(index) << " has no sound";
      const std::string clip = it->second->at("clip").get<std::string>();
      const bool loops = it->second->value("isLoop", false);
      EXPECT_EQ(loops, index == SoundIndex::KI_CHARGE_LOOP) << EnumName(index);
      clips.insert(clip);
      ExpectLoadsWithoutClicks(clip, loops);
    }
  }
  // One clip per index: hits, swings and moves are told apart by ear, not only by pitch.
  EXPECT_EQ(clips.size(), FighterSoundIndices().size());
}

TEST_F(AudioContentTest, EveryFormKeepsItsArchetypesFullSoundList) {
  const std::vector<SoundIndex> all = FighterSoundIndices();
  for (const std::string& form : CharacterInfoFiles(false)) {
    const CharacterInfo* info = engine::Resources::Load<CharacterInfo>(form);
    ASSERT_NE(info, nullptr) << form;
    std::set<SoundIndex> seen;
    for (const SoundData& d : info->soundData)
      seen.insert(d.soundIndex);
    EXPECT_EQ(seen, std::set<SoundIndex>(all.begin(), all.end())) << form;
    // A transformation swaps the list entry by entry, so every form lists them in the same order.
    ASSERT_EQ(info->soundData.size(), all.size()) << form;
  }
}

TEST_F(AudioContentTest, TheManagerPrefabsMenuSoundsAndLongMusicLoopsPlayClean) {
  engine::RegisterEngineComponents();
  RegisterAudioComponents();
  AudioManager* m = AudioManager::Ensure();
  ASSERT_EQ(m->sounds.size(), 4u);
  for (const MenuSound& s : m->sounds)
    ExpectLoadsWithoutClicks(s.clip, false);
  ASSERT_EQ(m->musics.size(), 5u);  // the menu's and the four the stages name
  for (const Music& music : m->musics) {
    SCOPED_TRACE(music.clip);
    const auto* clip = engine::Resources::Load<engine::AudioClip>(music.clip);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), 30.0f);
    EXPECT_LE(clip->Length(), 60.0f);
    ExpectLoadsWithoutClicks(music.clip, true);
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace audio_test
