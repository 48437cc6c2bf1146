// Pooled one-shot sounds: play on spawn unless the battle is muted, go back to the pool once
// both their life time and their clip have run out.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "AudioTestKit.h"
#include "audio/AudioComponents.h"
#include "audio/AutoPlayAudio.h"
#include "audio/BattleMute.h"
#include "engine/core/Behaviour.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace audio_test {
namespace {

class AutoPlayAudioTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    engine::RegisterEngineComponents();
    RegisterAudioComponents();
    pool = engine::PoolManager::Pools().Create("InGameEffect");
  }

  // A new sound template playing the 0.3 s whoosh at `pitch`, staying at least `lifeTime`.
  const engine::Prefab* Template(float lifeTime, float pitch) {
    const std::string text = fmt::format(
        R"({{"name": "WhooshSound{}", "components": [
            {{"type": "AudioSource", "clip": "{}", "pitch": {}}},
            {{"type": "AutoPlayAudio", "lifeTime": {}}}]}})",
        prefabs.size(), kWhooshClip, pitch, lifeTime);
    prefabs.push_back(engine::Prefab::FromJson(engine::Json::parse(text), "test/WhooshSound.json"));
    pool->RegisterPrefab(prefabs.back().get(), 1);
    return prefabs.back().get();
  }

  // A loaded battle with its sound switch, muted or not (inactive, as a battle's objects may be).
  class Battle : public engine::Behaviour, public BattleMute {
   public:
    bool muted = false;
    bool IsBattleMuted() const override { return muted; }
  };
  static void PlaceBattle(bool muted) {
    engine::GameObject* go = engine::GameObject::Create("Battle");
    go->SetActive(false);
    go->AddComponent<Battle>()->muted = muted;
  }

  engine::SpawnPool* pool = nullptr;
  // Kept alive for the pool; each has its own name, as the pool tells templates apart by name.
  std::vector<std::unique_ptr<engine::Prefab>> prefabs;
};

TEST_F(AutoPlayAudioTest, StaysOutForTheLongerOfItsLifeTimeAndTheClipsPlayingTime) {
  struct Case {
    float lifeTime;
    float pitch;
    float staySeconds;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0.3f},  // the clip's end decides
      {1.0f, 1.0f, 1.0f},  // the life time is longer
      {0.0f, 0.5f, 0.6f},  // a slowed clip plays longer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("lifeTime {} pitch {}", c.lifeTime, c.pitch));
    engine::Transform* t = pool->Spawn(Template(c.lifeTime, c.pitch));
    ASSERT_NE(t, nullptr);
    auto* source = t->gameObject()->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    TickSeconds(c.staySeconds - 0.05f);
    EXPECT_TRUE(pool->IsSpawned(t));
    TickSeconds(0.1f);
    EXPECT_FALSE(pool->IsSpawned(t));
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST_F(AutoPlayAudioTest, AMutedBattleKeepsItSilentButItStillReturnsToThePool) {
  PlaceBattle(true);
  engine::Transform* t = pool->Spawn(Template(0.0f, 1.0f));
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_EQ(device.PlayCount(), 0u);
  TickSeconds(0.4f);
  EXPECT_FALSE(pool->IsSpawned(t));
}

TEST_F(AutoPlayAudioTest, EverySpawnOfAReusedInstancePlaysAgain) {
  PlaceBattle(false);
  const engine::Prefab* p = Template(0.0f, 1.0f);
  engine::Transform* first = pool->Spawn(p);
  TickSeconds(0.4f);
  engine::Transform* second = pool->Spawn(p);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_EQ(device.PlayCount(), 2u);
}

}  // namespace
}  // namespace audio_test
