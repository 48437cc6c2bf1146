// Synthesised clips kept on disk: a warm load gives the rendered clip back, a changed recipe
// misses, a damaged file is rendered again and overwritten.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Gives each test an empty cache folder of its own and removes it afterwards. The helpers build a
// recipe, work out which file the cache keeps it in, and read or replace the raw bytes of that
// file.
class ClipCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs them side by side.
    folder = std::filesystem::temp_directory_path() /
             ("valdrome_clip_cache_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, which would otherwise turn an expected
    // miss into a hit.
    std::filesystem::remove_all(folder);
    ClipCache::SetFolder(folder);
  }
  void TearDown() override {
    // An empty path switches the cache off, so nothing is written to the folder once it is
    // removed.
    ClipCache::SetFolder({});
    std::filesystem::remove_all(folder);
  }

  static Json Recipe(double freq) {
    return Json::parse(R"({"name": "probe", "layers": [{"freq": )" + std::to_string(freq) +
                       R"(, "duration": 0.1}]})");
  }
  std::filesystem::path FileOf(const Json& recipe) const {
    char name[32];
    // The file is named after the key as 16 hexadecimal digits padded with zeros; this must match
    // the cache's own naming, or the tests would look at the wrong file.
    std::snprintf(name, sizeof(name), "%016llx.clip",
                  static_cast<unsigned long long>(ClipCache::Key(recipe, Synth::kDefaultSampleRate)));
    return folder / name;
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the next read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::filesystem::path folder;
};

TEST_F(ClipCacheTest, AWarmLoadGivesTheRenderedClipBackAndAChangedRecipeMisses) {
  const Json recipe = Recipe(440);
  // Rendered directly from the recipe, as the reference for what the cache gives back.
  const AudioClip rendered = Synth::RenderJson(recipe);
  const auto first = AudioClip::FromResource(recipe, "Audio/probe.json");
  ASSERT_TRUE(std::filesystem::exists(FileOf(recipe)));

  const auto kept = ClipCache::Load(ClipCache::Key(recipe, Synth::kDefaultSampleRate));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->data, rendered.data);
  EXPECT_EQ(kept->name, rendered.name);
  EXPECT_EQ(kept->channels, rendered.channels);
  EXPECT_EQ(kept->sampleRate, rendered.sampleRate);
  // The second load finds the file already there and must yield the same samples as the first.
  EXPECT_EQ(AudioClip::FromResource(recipe, "Audio/probe.json")->data, first->data);

  const Json changed = Recipe(445);
  EXPECT_NE(ClipCache::Key(changed, Synth::kDefaultSampleRate),
            ClipCache::Key(recipe, Synth::kDefaultSampleRate));
  EXPECT_FALSE(ClipCache::Load(ClipCache::Key(changed, Synth::kDefaultSampleRate)).has_value());
  // The sample rate is part of the key, so one recipe at two rates gets two entries.
  EXPECT_NE(ClipCache::Key(recipe, 22050), ClipCache::Key(recipe, Synth::kDefaultSampleRate));
}

TEST_F(ClipCacheTest, ADamagedFileIsRenderedAgainAndOverwritten) {
  const Json recipe = Recipe(330);
  const AudioClip rendered = Synth::RenderJson(recipe);
  AudioClip::FromResource(recipe, "Audio/probe.json");
  const std::string good = Read(FileOf(recipe));
  // Makes sure there is enough content for the damages below to cut or alter.
  ASSERT_GT(good.size(), 64u);

  struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
  };
  const std::vector<Damage> damages = {
      {"truncated", [](std::string b) { return b.substr(0, b.size() / 2); }},
      {"one byte longer", [](std::string b) { return b + 'x'; }},
      {"a flipped sample",
       [](std::string b) {
         // Flips one bit in the middle and keeps the size, so a check of the length alone would
         // not notice it.
         b[b.size() / 2] ^= 0x40;
         return b;
       }},
      {"bad magic",
       [](std::string b) {
         b[0] = 'X';
         return b;
       }},
      {"empty", [](std::string) { return std::string(); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // Starts from the good bytes each round, so the damages do not add up.
    Write(FileOf(recipe), d.apply(good));
    // Has to come before FromResource, which replaces the damaged file and would turn this miss
    // into a hit.
    EXPECT_FALSE(ClipCache::Load(ClipCache::Key(recipe, Synth::kDefaultSampleRate)).has_value());
    EXPECT_EQ(AudioClip::FromResource(recipe, "Audio/probe.json")->data, rendered.data);
    // Compares the whole file, so rendering and writing the same recipe twice must give identical
    // bytes.
    EXPECT_EQ(Read(FileOf(recipe)), good);
  }
}

TEST_F(ClipCacheTest, WithoutAFolderNothingIsKept) {
  ClipCache::SetFolder({});
  const Json recipe = Recipe(220);
  AudioClip::FromResource(recipe, "Audio/probe.json");
  // SetUp removed the folder, so its absence shows that neither setting the path nor loading the
  // clip created it.
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(ClipCache::Load(ClipCache::Key(recipe, Synth::kDefaultSampleRate)).has_value());
}

}  // namespace
}  // namespace engine
