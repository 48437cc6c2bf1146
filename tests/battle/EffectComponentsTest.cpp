// The small components effect templates are made of, and the game's effect templates
// themselves: they load, the one-shots go back to the pool on their own, the auras stay.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/AutoDestroyFX.h"
#include "battle/AutoMoveFX.h"
#include "battle/EffectComponents.h"
#include "battle/EffectPulse.h"
#include "battle/HSVFX.h"
#include "battle/Rotate.h"
#include "data/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fighters/CharacterInfo.h"

namespace {

// A fixed step, so that times in seconds turn into exact frame counts: 0.5 s is 30 frames.
constexpr float kFrame = 1.0f / 60;

class EffectComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Clear();
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    engine::RegisterEngineComponents();
    RegisterEffectComponents();
    pool = engine::PoolManager::Pools().Create(GameConfig::EFFECT_POOL_NAME);
  }

  // Parses an inline template and keeps it in prefabs_, so the returned pointer stays good for the
  // whole test body, even when the vector grows. "test" stands in for the file name in error
  // messages, and BadPulseFieldsNameTheFileAndField looks for it.
  const engine::Prefab* Template(const char* json) {
    prefabs_.push_back(engine::Prefab::FromJson(engine::Json::parse(json), "test"));
    return prefabs_.back().get();
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(kFrame);
  }
  // Rounds to the nearest whole frame. The added half matters because a quotient such as 0.45 /
  // kFrame may come out just under 27, and plain truncation would then lose a frame.
  void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Clears the log after reporting, so a loop can call it per case and see just that case's
  // errors.
  void ExpectNoErrors(const std::string& what) {
    for (const auto& e : engine::Log::Entries()) {
      if (e.level == engine::LogLevel::Error) ADD_FAILURE() << what << ": " << e.message;
    }
    engine::Log::Clear();
  }

  engine::Engine engine;
  engine::SpawnPool* pool = nullptr;

 private:
  std::vector<std::unique_ptr<engine::Prefab>> prefabs_;
};

TEST_F(EffectComponentsTest, AutoDestroyReturnsTheInstanceAfterItsLifeEveryTimeItIsSpawned) {
  // In the second case the component sits on a child, yet the whole instance, known to the pool by
  // its root, has to go back.
  struct Case {
    const char* what;
    const char* json;
  };
  const Case cases[] = {
      {"on the root", R"({"name": "PuffA", "components": [{"type": "AutoDestroyFX", "lifeTime": 0.5}]})"},
      {"on a child", R"({"name": "PuffB", "children": [
          {"name": "SMOKE", "components": [{"type": "AutoDestroyFX", "lifeTime": 0.5}]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Prefab* prefab = Template(c.json);
    engine::Transform* first = nullptr;
    // The second life shows that the timer starts again on reuse; a timer left at its old value
    // would end that life early.
    for (int life = 0; life < 2; ++life) {
      engine::Transform* fx = pool->Spawn(prefab);
      ASSERT_NE(fx, nullptr);
      if (first == nullptr) first = fx;
      EXPECT_EQ(fx, first);  // the one instance, reused
      // 27 frames are 0.45 s, short of the 0.5 s life; the 6 frames below bring it to 0.55 s, just
      // past it.
      TickSeconds(0.45f);
      EXPECT_TRUE(pool->IsSpawned(fx)) << "life " << life;
      TickSeconds(0.1f);
      EXPECT_FALSE(pool->IsSpawned(fx)) << "life " << life;
    }
    ExpectNoErrors(c.what);
  }
}

TEST_F(EffectComponentsTest, AutoMoveDriftsAlongItsDirectionAtItsSpeed) {
  engine::Transform* fx = pool->Spawn(Template(
      R"({"name": "Drift", "components": [{"type": "AutoMoveFX", "moveDirection": [1, 0.5], "speed": 40}]})"));
  // Set after the spawn and before the first tick, so the drift has to build on the current
  // position and not on one remembered from the template.
  fx->SetPosition({10, 20, 0});
  TickSeconds(0.5f);
  // The velocity is (1, 0.5) × 40 = (40, 20) per second, so half a second adds (20, 10) to (10,
  // 20). The direction is not normalised: a unit vector would bring x to about 27.9 only.
  EXPECT_NEAR(fx->position().x, 30, 0.01f);
  EXPECT_NEAR(fx->position().y, 30, 0.01f);
}

TEST_F(EffectComponentsTest, RotateTurnsAboutTheVerticalAxisFromWhereItStarted) {
  engine::GameObject* go = engine::Instantiate(
      Template(R"({"name": "Disc", "transform": {"rotation": 30}, "components": [{"type": "Rotate"}]})"));
  auto* spin = go->GetComponent<Rotate>();
  TickSeconds(0.5f);
  // The template gives no speed, so this also pins the default: 50 degrees in half a second is 100
  // degrees per second about y. The 30 degrees about z come from the template and must survive.
  EXPECT_NEAR(spin->angle.y, 50, 0.01f);
  EXPECT_NEAR(spin->angle.z, 30, 0.01f);
  // The field alone could be right while the object stands still, so the transform is read as
  // well.
  const engine::Vector3 e = go->transform()->eulerAngles();
  EXPECT_NEAR(e.y, 50, 0.05f);
  EXPECT_NEAR(e.z, 30, 0.05f);
}

TEST_F(EffectComponentsTest, HsvShiftTurnsHueAndScalesSaturationAndBrightness) {
  // Hue is a turn in degrees and may be negative; saturation and brightness are factors, with 1
  // meaning no change. Alpha comes through untouched in each case.
  struct Case {
    const char* what;
    engine::Color in;
    float hue, saturation, brightness;
    engine::Color out;
  };
  // Brightness is the largest channel, so orange without saturation turns white, not mid-grey. In
  // the last case it goes 0.5 × 4 = 2 and is held at 1 with hue and saturation kept, giving (1,
  // 0.5, 0); clamping the channels one by one would give (1, 1, 0).
  const Case cases[] = {
      {"red to green", {1, 0, 0, 1}, 120, 1, 1, {0, 1, 0, 1}},
      {"red to blue, backwards", {1, 0, 0, 1}, -120, 1, 1, {0, 0, 1, 1}},
      {"no saturation is grey", {1, 0.5f, 0, 0.7f}, 0, 0, 1, {1, 1, 1, 0.7f}},
      {"half brightness", {0.8f, 0.4f, 0.2f, 0.5f}, 0, 1, 0.5f, {0.4f, 0.2f, 0.1f, 0.5f}},
      {"white has no hue", {1, 1, 1, 1}, 90, 1, 1, {1, 1, 1, 1}},
      {"brighter clamps", {0.5f, 0.25f, 0, 1}, 0, 1, 4, {1, 0.5f, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Color got = HSVFX::Shift(c.in, c.hue, c.saturation, c.brightness);
    EXPECT_NEAR(got.r, c.out.r, 1e-4f);
    EXPECT_NEAR(got.g, c.out.g, 1e-4f);
    EXPECT_NEAR(got.b, c.out.b, 1e-4f);
    EXPECT_NEAR(got.a, c.out.a, 1e-4f);
  }
}

// The particle system has playOnAwake off because only its settings are read. Its end colour is a
// fully transparent green, which must turn blue and stay transparent.
TEST_F(EffectComponentsTest, HsvShiftsTheTemplateSpriteAndParticlesOnce) {
  const engine::Prefab* prefab = Template(R"({"name": "Recolour", "components": [
      {"type": "SpriteRenderer", "color": "#ff0000"},
      {"type": "ParticleSystem", "startColor": "#ff0000", "endColor": "#00ff0000", "playOnAwake": false},
      {"type": "HSVFX", "hue": 120}]})");
  engine::Transform* fx = pool->Spawn(prefab);
  const auto* sprite = fx->gameObject()->GetComponent<engine::SpriteRenderer>();
  const auto* particles = fx->gameObject()->GetComponent<engine::ParticleSystem>();
  // No tick has run yet: the shift has to be done by the time Spawn returns, or a first frame
  // could show the template's red.
  EXPECT_EQ(sprite->color, engine::Color(0, 1, 0, 1));
  EXPECT_NEAR(particles->settings.startColor.g, 1, 1e-4f);
  EXPECT_NEAR(particles->settings.endColor.b, 1, 1e-4f);
  EXPECT_NEAR(particles->settings.endColor.a, 0, 1e-4f);
  pool->Despawn(fx);
  pool->Spawn(prefab);
  // The pointer still refers to the reused instance. A second turn of 120 degrees would have made
  // the green blue.
  EXPECT_EQ(sprite->color, engine::Color(0, 1, 0, 1));  // not shifted again on reuse
}

TEST_F(EffectComponentsTest, PulseReplaysItsLifeOnEverySpawnWithNoLeftoverParticles) {
  // The sparks live for 5 s, far longer than this test lets the effect run, so particles are still
  // alive at the despawn and would show up in the next life if nothing removed them.
  const engine::Prefab* prefab = Template(R"({"name": "Pop", "children": [
      {"name": "RING", "transform": {"scale": 2}, "components": [
        {"type": "SpriteRenderer", "color": "#ffffff"},
        {"type": "EffectPulse", "duration": 0.3, "scaleFrom": 0.5, "scaleTo": 1.5, "ease": "Linear", "fadeOut": 0.1}]},
      {"name": "SPARKS", "components": [
        {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 5}], "lifetime": 5, "duration": 0.1, "maxParticles": 20},
        {"type": "EffectPulse"}]}]})");
  engine::Transform* fx = pool->Spawn(prefab);
  engine::Transform* ring = fx->Find("RING");
  const auto* sprite = ring->gameObject()->GetComponent<engine::SpriteRenderer>();
  const auto* sparks = fx->Find("SPARKS")->gameObject()->GetComponent<engine::ParticleSystem>();
  EXPECT_NEAR(ring->localScale().x, 1.0f, 1e-4f);  // 2 × 0.5
  TickSeconds(0.1f);
  // The pulse multiplies the template's own scale. At 0.1 s of 0.3 s the factor is a third of the
  // way from 0.5 to 1.5, about 0.833, which makes about 1.667 on a scale of 2.
  EXPECT_NEAR(ring->localScale().x, 2 * (0.5f + 1.0f / 3.0f), 0.01f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  EXPECT_EQ(sparks->particleCount(), 5);
  // Now at 0.25 s, halfway through the fade, which takes up the last 0.1 s of the life; at 0.1 s
  // the alpha was still full.
  TickSeconds(0.15f);
  EXPECT_GT(sprite->color.a, 0);
  EXPECT_LT(sprite->color.a, 1);
  // At 0.35 s the life is over, and the pulse holds its end values: 2 × 1.5 = 3 and no alpha.
  TickSeconds(0.1f);
  EXPECT_NEAR(ring->localScale().x, 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);

  pool->Despawn(fx);
  // Getting the same instance back is what lets the ring, sprite and spark pointers taken above be
  // used for the second life.
  EXPECT_EQ(pool->Spawn(prefab), fx);
  EXPECT_NEAR(ring->localScale().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  // Zero straight after the spawn proves the old particles are gone; the tick that follows fires
  // the burst at time 0 again.
  EXPECT_EQ(sparks->particleCount(), 0);
  Tick();
  EXPECT_EQ(sparks->particleCount(), 5);
}

TEST_F(EffectComponentsTest, LoopingPulseRepeatsAndPingPongComesBackSmoothly) {
  struct Case {
    bool pingPong;
    std::vector<float> scales;  // at 0.1, 0.2, 0.3, 0.45, 0.5 s
  };
  // At 0.45 s a 0.4 s loop is 0.05 s into its second round, an eighth of the way: 1.125. Ping-pong
  // fits the way out and back into one duration, so it peaks at 0.2 s and moves twice as fast:
  // 1.25 at the same moment.
  const Case cases[] = {{false, {1.25f, 1.5f, 1.75f, 1.125f, 1.25f}},
                        {true, {1.5f, 2.0f, 1.5f, 1.25f, 1.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pingPong ? "ping-pong" : "plain loop");
    // The name differs between the cases, BeatL and BeatP, because both templates go into the same
    // pool.
    const std::string json = std::string(R"({"name": "Beat)") + (c.pingPong ? "P" : "L") +
                             R"(", "components": [{"type": "EffectPulse", "duration": 0.4, "loop": true,
        "scaleFrom": 1, "scaleTo": 2, "ease": "Linear", "pingPong": )" +
                             (c.pingPong ? "true" : "false") + "}]}";
    engine::Transform* fx = pool->Spawn(Template(json.c_str()));
    std::vector<float> scales;
    // Running totals of 6, 12, 18, 27 and 30 frames, which are the times listed at the scales
    // field.
    for (int frames : {6, 6, 6, 9, 3}) {
      Tick(frames);
      scales.push_back(fx->localScale().x);
    }
    // One frame moves the plain loop by about 0.042 and ping-pong by about 0.083, so a tolerance
    // of 0.02 still catches an error of a single frame.
    for (std::size_t i = 0; i < scales.size(); ++i)
      EXPECT_NEAR(scales[i], c.scales[i], 0.02f) << i;
  }
}

TEST_F(EffectComponentsTest, PulseKeepsAMirrorItWasGiven) {
  engine::Transform* fx = pool->Spawn(Template(R"({"name": "Dust", "components": [
      {"type": "EffectPulse", "duration": 0.3, "scaleFrom": 0.5, "scaleTo": 1}]})"));
  // The mirror is set on the spawned instance, as a caller does for an effect facing left. The
  // pulse then has to change the size and keep the sign: x ends at -1, y at 1.
  fx->SetLocalScale({-0.5f, 0.5f, 1});
  TickSeconds(0.3f);
  EXPECT_NEAR(fx->localScale().x, -1, 1e-4f);
  EXPECT_NEAR(fx->localScale().y, 1, 1e-4f);
}

TEST_F(EffectComponentsTest, BadPulseFieldsNameTheFileAndField) {
  const engine::Prefab* prefab =
      Template(R"({"name": "Bad", "components": [{"type": "EffectPulse", "ease": "Wobbly"}]})");
  // A bad value gives no object at all rather than one with a default ease. The errors are
  // expected here, so the log is searched and ExpectNoErrors is not called.
  EXPECT_EQ(engine::Instantiate(prefab), nullptr);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "test"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "ease"));
}

// --- the game's templates ---

TEST_F(EffectComponentsTest, EveryEffectTemplateSpawnsCleanly) {
  const std::filesystem::path folder = std::filesystem::path(VALDROME_CONTENT_DIR) / "FX";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "FX/" + entry.path().stem().string();
    const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
    ASSERT_NE(prefab, nullptr) << path;
    EXPECT_NE(pool->Spawn(prefab), nullptr) << path;
    // A few frames let the components run their first updates, so errors raised there are caught
    // along with those from building.
    Tick(3);
    ExpectNoErrors(path);
    ++count;
  }
  // Guards against a wrong or nearly empty folder, where the loop would pass without testing much.
  EXPECT_GT(count, 10);
}

TEST_F(EffectComponentsTest, EveryFormHasItsEffectsOneShotsEndThemselvesAurasWaitToBeReturned) {
  // Sets, because forms may share effects: each path is then spawned once however many forms name
  // it.
  std::set<std::string> oneShots, held;
  const std::filesystem::path folder = std::filesystem::path(VALDROME_CONTENT_DIR) / "CharacterInfo";
  int forms = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || stem.front() == '_')
      continue;  // archetypes come with their forms
    SCOPED_TRACE(stem);
    const auto* info = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + stem);
    ASSERT_NE(info, nullptr);
    ++forms;
    const EffectNormalData& fx = info->effectData;
    for (const FighterEffectItem* item : {&fx.tranformAuraPrefab, &fx.jumpFXPrefab, &fx.moveFXPrefab,
                                          &fx.smokeFXPrefab, &fx.groundSmash, &fx.blockFxPrefab}) {
      EXPECT_FALSE(item->prefab.empty());
      oneShots.insert(item->prefab);
    }
    for (const FighterEffectItem* item :
         {&fx.auraPrefab, &fx.auraBackPrefab, &fx.chargeKiGround1Prefab, &fx.chargeKiGround2Prefab}) {
      EXPECT_FALSE(item->prefab.empty());
      held.insert(item->prefab);
    }
    // The super aura is only checked to load. The fighter's spawner makes a plain copy of it
    // outside the pool, so it belongs to neither group.
    EXPECT_NE(engine::Resources::Load<engine::Prefab>(fx.superAuraFx.prefab), nullptr);
    // A hit may have no effect of its own, so empty names are skipped here; the four melee hits
    // below must have one.
    for (const HitData& hit : info->hitDataList) {
      if (!hit.hitFx.empty()) oneShots.insert(hit.hitFx);
    }
    for (HitDataIndexName melee : {HitDataIndexName::ATK_COMBO_1, HitDataIndexName::STRONG_ATK_END,
                                   HitDataIndexName::DASH_ATK, HitDataIndexName::COUNTER_ATK}) {
      const HitData* hit = info->FindHitData(melee);
      ASSERT_NE(hit, nullptr);
      EXPECT_FALSE(hit->hitFx.empty()) << static_cast<int>(melee);
    }
  }
  ASSERT_GT(forms, 0);

  std::vector<std::pair<std::string, engine::Transform*>> shots, kept;
  for (const std::string& path : oneShots) {
    const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
    ASSERT_NE(prefab, nullptr) << path;
    shots.emplace_back(path, pool->Spawn(prefab));
  }
  for (const std::string& path : held) {
    const auto* prefab = engine::Resources::Load<engine::Prefab>(path);
    ASSERT_NE(prefab, nullptr) << path;
    kept.emplace_back(path, pool->Spawn(prefab));
  }
  // Two seconds is the longest a one-shot may take to return itself. The held effects get the same
  // time and must still be out, since their owner is the one to return them.
  TickSeconds(2.0f);
  for (const auto& [path, t] : shots)
    EXPECT_FALSE(pool->IsSpawned(t)) << path << " is still out";
  for (const auto& [path, t] : kept)
    EXPECT_TRUE(pool->IsSpawned(t)) << path << " went home on its own";
  ExpectNoErrors("forms");
}

}  // namespace
