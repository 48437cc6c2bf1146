// A fighter's own effects: the spawner and its ki-charge aura, the after-image trail of the
// puppet and its drawing level, and the outline. Built on a small puppet (three bones under
// "BODY") with the game's real effect templates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/EffectComponents.h"
#include "battle/InGameManager.h"
#include "data/GameConfig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "fighters/kit/AudioHandle.h"
#include "fighters/kit/CharacterOutline.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/kit/GhostEffect.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr float kFrame = 1.0f / 60;
const engine::Color kKiColor{0.3f, 0.8f, 1.0f, 1.0f};

// Sets just the three fields the aura sounds need; the others keep their defaults.
SoundData Entry(SoundIndex index, const char* clip, bool loop) {
  SoundData data;
  data.soundIndex = index;
  data.clip = clip;
  data.isLoop = loop;
  return data;
}

void ExpectAt(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

FighterEffectItem Item(const char* prefab, engine::Vector3 offset) {
  return FighterEffectItem{prefab, offset};
}

// Every slot with its own template and an offset whose mirror is easy to see.
EffectNormalData FullSet() {
  // The x offsets are mostly non-zero so that a mirrored placement and an unmirrored one land on
  // different spots. The block spark has no offset, since its caller passes the position.
  EffectNormalData d;
  d.auraPrefab = Item("FX/AuraKi", {10, 50, 0});
  d.auraBackPrefab = Item("FX/AuraKiBack", {12, 40, 0});
  d.chargeKiGround1Prefab = Item("FX/KiGround1", {8, 0, 0});
  d.chargeKiGround2Prefab = Item("FX/KiGround2", {6, 2, 0});
  d.tranformAuraPrefab = Item("FX/TransformAura", {10, 50, 0});
  d.superAuraFx = Item("FX/SuperAura", {4, 50, 0});
  d.jumpFXPrefab = Item("FX/JumpPuff", {10, 1, 0});
  d.moveFXPrefab = Item("FX/MoveDust", {-16, 2, 0});
  d.smokeFXPrefab = Item("FX/BackSmoke", {14, 2, 0});
  d.groundSmash = Item("FX/GroundSmash", {10, 0, 0});
  d.blockFxPrefab = Item("FX/BlockSpark", {0, 0, 0});
  return d;
}

class EffectFighterTest : public ::testing::Test {
 protected:
  // The static services are pointed at this test's own devices and folders before any fighter is
  // built; TearDown undoes this for the audio device and the data folder.
  void SetUp() override {
    engine::Log::Clear();
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    engine::RegisterEngineComponents();
    RegisterEffectComponents();
    engine::AudioSystem::SetDevice(&audio);
    // The folder carries the test's name, so tests run side by side do not share saved
    // preferences. It is emptied first in case an earlier run ended before TearDown, and the
    // preferences are reloaded after the path has changed.
    dataDir_ =
        std::filesystem::temp_directory_path() /
        ("valdrome_effects_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir_);
    engine::DataFolder::SetPath(dataDir_);
    engine::PlayerPrefs::Reload();
    // The spawner is never handed this pointer; it registers its templates in the pool of this
    // name, so the name must match.
    pool = engine::PoolManager::Pools().Create(GameConfig::EFFECT_POOL_NAME);

    boneSprite.texture = device.CreateTexture(4, 4, nullptr);
    // At one pixel per unit a bone measures 20 by 30 units, which keeps the draw bounds easy to
    // compare.
    boneSprite.pixelSize = {20, 30};
    boneSprite.pixelsPerUnit = 1;
    boneSprite.pivot = {0.5f, 1.0f};
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // Half the height of the 720-pixel target.
    camera->orthographicSize = 360;  // one unit per pixel
  }

  void TearDown() override {
    // The time scale is static and some tests set it to 0; restoring it here works even when a
    // test stops at a failed assertion.
    engine::Time::SetTimeScale(1);
    // The device is a member of the fixture, so the audio system must let go of it before the
    // fixture is destroyed.
    engine::AudioSystem::SetDevice(nullptr);
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(dataDir_);
  }

  engine::SpriteRenderer* Bone(engine::Transform* parent, const char* name, engine::Vector3 at, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = &boneSprite;
    r->SetSortingLayerName("Fighter");
    r->sortingOrder = order;
    return r;
  }

  // A fighter like the template: root (spawner, sounds), "BODY" with three bones, then "GHOST"
  // and "OUTLINE" under the body.
  void BuildFighter(engine::Vector3 position = {0, 0, 0}) {
    // A test may call this again: the fixture's pointers then refer to the newest fighter, while
    // the earlier one stays in the scene until it is destroyed.
    root = engine::GameObject::Create("Fighter");
    root->transform()->SetPosition(position);
    body = engine::GameObject::Create("BODY", root->transform())->transform();
    // The orders 0, 11 and 22 differ, so the sorting tests can tell whether a change of level
    // keeps the spacing between bones.
    bones = {Bone(body, "CAPE", {0, 60, 0}, 0), Bone(body, "TORSO", {0, 55, 0}, 11),
             Bone(body, "ARM_R", {14, 62, 0}, 22)};
    ghost = engine::GameObject::Create("GHOST", body)->AddComponent<GhostEffect>();
    // Set before InitFX, because the spawner takes the trail's template path from this component
    // when it is set up.
    ghost->ghostPrefabs = "FX/AfterImage";
    outline = engine::GameObject::Create("OUTLINE", body)->AddComponent<CharacterOutline>();
    // Added and filled before the spawner, which plays the two ki-charge sounds through it.
    sounds = root->AddComponent<AudioHandle>();
    sounds->InitAudio({Entry(SoundIndex::KI_CHARGE_START, "Audio/ki_charge_start", false),
                       Entry(SoundIndex::KI_CHARGE_LOOP, "Audio/ki_charge_loop", true)});
    spam = root->AddComponent<FighterEffectSpam>();
    spam->InitFX(FullSet());
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(kFrame);
  }

  // Live instances of a template under the pool, by the template's name.
  std::vector<engine::Transform*> Spawned(const std::string& name) const {
    std::vector<engine::Transform*> out;
    engine::Transform* p = pool->transform();
    for (int i = 0; i < p->childCount(); ++i) {
      // Returned instances stay among the pool's children, so the name alone is not enough and
      // IsSpawned has to sort them out.
      engine::Transform* t = p->GetChild(i);
      if (t->gameObject()->name() == name && pool->IsSpawned(t)) out.push_back(t);
    }
    return out;
  }

  bool Playing(SoundIndex index) const {
    // A missing entry or a source that does not exist counts as not playing, so tests can ask
    // before the sound has ever started.
    const Sound* s = sounds->Find(index);
    return s != nullptr && s->source.Get() != nullptr && s->source->isPlaying();
  }

  // The triangle draws of one frame with the given debug tag.
  std::vector<engine::DrawRecord> Render(const std::string& tag) {
    // Draws a whole frame whatever the tag; the tag only filters the result. Tests that compare
    // the drawing order call this first, because FirstDraw reads the records left by the last
    // frame.
    engine::RenderPipeline::I().Render(device, {1280, 720});
    std::vector<engine::DrawRecord> out;
    for (const engine::DrawRecord& d : device.Draws()) {
      if (d.kind == engine::DrawKind::Triangles && d.tag == tag) out.push_back(d);
    }
    return out;
  }
  // Index of the first draw with `tag` in the last frame, or -1.
  int FirstDraw(const std::string& tag) const {
    // Draws are recorded in the order they are made, so a lower index lies further back. A missing
    // tag gives -1, which is below any real index.
    const auto& draws = device.Draws();
    for (std::size_t i = 0; i < draws.size(); ++i) {
      if (draws[i].tag == tag) return static_cast<int>(i);
    }
    return -1;
  }

  engine::Engine engine;
  engine::NullAudioDevice audio;
  engine::NullRenderDevice device{{1280, 720}};
  engine::Sprite boneSprite;
  engine::Camera* camera = nullptr;
  engine::SpawnPool* pool = nullptr;
  engine::GameObject* root = nullptr;
  engine::Transform* body = nullptr;
  // In build order: 0 is CAPE, 1 TORSO and 2 ARM_R.
  std::vector<engine::SpriteRenderer*> bones;
  GhostEffect* ghost = nullptr;
  CharacterOutline* outline = nullptr;
  AudioHandle* sounds = nullptr;
  FighterEffectSpam* spam = nullptr;

 private:
  std::filesystem::path dataDir_;
};

// --- spawner ---

TEST_F(EffectFighterTest, SetUpRegistersTheTrailWithTenAndEveryEffectWithOne) {
  BuildFighter();
  ASSERT_NE(spam->_tmpTrans.Get(), nullptr);
  EXPECT_EQ(spam->_tmpTrans->gameObject()->name(), "SpamEffPoint");
  // The anchor hangs under the body, so points placed through it are mirrored when the body's x
  // scale is negative.
  EXPECT_EQ(spam->_tmpTrans->parent(), body);
  EXPECT_EQ(spam->ghostPrefab, "FX/AfterImage");  // taken from the trail
  for (const char* name : {"AuraKi", "AuraKiBack", "KiGround1", "KiGround2", "TransformAura", "JumpPuff",
                           "MoveDust", "BackSmoke", "GroundSmash", "BlockSpark", "AfterImage"}) {
    EXPECT_TRUE(pool->HasPrefab(name)) << name;
  }
  EXPECT_FALSE(pool->HasPrefab("SuperAura"));  // never pooled
  // Ten after-images, and one instance for each of the other ten templates in the list above.
  EXPECT_EQ(pool->InstanceCount(), 10 + 10);
  EXPECT_EQ(pool->SpawnedCount(), 0);
}

TEST_F(EffectFighterTest, RegisteringATemplateAgainChangesNothingWhateverThePreload) {
  BuildFighter();
  const int before = pool->InstanceCount();
  // Both templates are already known, so the larger preload numbers must not add instances.
  spam->AddNewPrefab("FX/AuraKi", 5, 10);
  spam->AddPoolPrefab("FX/AfterImage", 30, 30);
  EXPECT_EQ(pool->InstanceCount(), before);

  // A template new to the pool does get its preload of 3. Asking again with 1, or reloading the
  // same set, adds nothing.
  spam->AddNewPrefab("FX/HitSparkHeavy", 3, 10);
  EXPECT_EQ(pool->InstanceCount(), before + 3);
  spam->AddNewPrefab("FX/HitSparkHeavy", 1, 10);
  spam->ReloadFX(FullSet());
  EXPECT_EQ(pool->InstanceCount(), before + 3);
}

TEST_F(EffectFighterTest, ReloadRegistersOnlyTheNewForm_sTemplates) {
  BuildFighter();
  EffectNormalData next = FullSet();
  // One slot of the eleven changes, so the reload has one template to register and the pool grows
  // by one.
  next.blockFxPrefab = Item("FX/HitSparkLight", {0, 0, 0});
  const int before = pool->InstanceCount();
  spam->ReloadFX(next);
  EXPECT_TRUE(pool->HasPrefab("HitSparkLight"));
  EXPECT_EQ(pool->InstanceCount(), before + 1);
  // The next block spark must come from the new form. The old template stays in the pool but is no
  // longer used.
  spam->SpawnBlockFX({5, 5, 0});
  EXPECT_EQ(Spawned("HitSparkLight").size(), 1u);
  EXPECT_TRUE(Spawned("BlockSpark").empty());
}

TEST_F(EffectFighterTest, AuraShowsTheBackAuraThenSoundsAuraAndGroundPieces) {
  struct Case {
    bool onGround;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {{true, {"AuraKiBack", "AuraKi", "KiGround1", "KiGround2"}},
                        {false, {"AuraKiBack", "AuraKi"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onGround ? "on the ground" : "in the air");
    BuildFighter({100, 80, 0});
    // With the body facing left, a body-frame offset of 8 lands at 100 - 8 = 92, while a
    // world-axis offset of 12 lands at 100 + 12 = 112.
    body->SetLocalScale({-1, 1, 1});  // facing left: body-frame offsets mirror, world-axis ones do not

    spam->ShowAura(true, c.onGround, kKiColor);
    // The back aura is there at once, before any tick; the other pieces and the sounds wait for
    // the lead time.
    ASSERT_EQ(spam->objectSpawn.size(), 1u);
    EXPECT_EQ(spam->objectSpawn[0]->gameObject()->name(), "AuraKiBack");
    ExpectAt(spam->objectSpawn[0]->position(), engine::Vector3(112, 120, 0));
    Tick(11);  // just under 0.2 s
    EXPECT_EQ(spam->objectSpawn.size(), 1u);
    EXPECT_FALSE(Playing(SoundIndex::KI_CHARGE_START));
    // "Running" means the lead is still being waited out, not that an aura is visible: it is false
    // again once all the pieces are shown.
    EXPECT_TRUE(spam->isAuraRunning());

    // 13 frames in all, about 0.217 s, so the lead has just passed.
    Tick(2);
    std::vector<std::string> names;
    for (const auto& piece : spam->objectSpawn)
      names.push_back(piece->gameObject()->name());
    EXPECT_THAT(names, ElementsAreArray(c.pieces));
    EXPECT_FALSE(spam->isAuraRunning());
    EXPECT_TRUE(Playing(SoundIndex::KI_CHARGE_START));
    EXPECT_TRUE(Playing(SoundIndex::KI_CHARGE_LOOP));
    engine::Transform* aura = spam->objectSpawn[1].Get();
    // The offset (10, 50) is added on world axes to (100, 80), although the body faces left.
    ExpectAt(aura->position(), engine::Vector3(110, 130, 0));
    std::vector<engine::SpriteRenderer*> sprites;
    aura->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    ASSERT_FALSE(sprites.empty());
    for (const engine::SpriteRenderer* s : sprites) {
      // Alpha is replaced by 1 on the sprite's side because the template may animate it; the tint
      // is what has to match.
      EXPECT_EQ(engine::Color(s->color.r, s->color.g, s->color.b, 1), kKiColor) << s->gameObject()->name();
    }
    if (c.onGround) {
      // The ground pieces do follow the body frame: offsets of 8 and 6 are mirrored to x = 92 and
      // 94.
      ExpectAt(spam->objectSpawn[2]->position(), engine::Vector3(92, 80, 0));
      ExpectAt(spam->objectSpawn[3]->position(), engine::Vector3(94, 82, 0));
    }

    // The pointers are copied first, because hiding the aura empties objectSpawn and the pool has
    // to be asked about each piece afterwards.
    std::vector<engine::Transform*> shown;
    for (const auto& piece : spam->objectSpawn)
      shown.push_back(piece.Get());
    spam->ShowAura(false, true, engine::Color::White());
    EXPECT_TRUE(spam->objectSpawn.empty());
    for (engine::Transform* t : shown)
      EXPECT_FALSE(pool->IsSpawned(t)) << t->gameObject()->name();
    EXPECT_TRUE(Playing(SoundIndex::KI_CHARGE_LOOP));  // fading, not cut
    // Half a second is the most the loop may take to fade out.
    Tick(30);
    EXPECT_FALSE(Playing(SoundIndex::KI_CHARGE_LOOP));
    // The pool is shared by both cases, so the fighter is destroyed and given a frame to go before
    // the next one is built.
    engine::Object::Destroy(root);
    Tick();
  }
}

TEST_F(EffectFighterTest, StoppingTheAuraWithinItsLeadReturnsTheBackAuraAndNeverShowsTheAura) {
  BuildFighter();
  spam->ShowAura(true, true, kKiColor);
  engine::Transform* back = spam->objectSpawn.at(0).Get();
  // 6 frames are 0.1 s, half of the lead, so the aura and its sounds are still pending when the
  // stop comes.
  Tick(6);
  spam->ShowAura(false, true, engine::Color::White());
  EXPECT_FALSE(pool->IsSpawned(back));
  EXPECT_FALSE(spam->isAuraRunning());
  // Runs well past the moment at which the aura would have appeared, to show that the pending
  // start was cancelled and not just delayed.
  Tick(30);
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_TRUE(spam->objectSpawn.empty());
  EXPECT_FALSE(Playing(SoundIndex::KI_CHARGE_START));
  EXPECT_FALSE(Playing(SoundIndex::KI_CHARGE_LOOP));
}

TEST_F(EffectFighterTest, ShowingTheAuraAgainReplacesThePiecesInsteadOfStackingThem) {
  BuildFighter();
  spam->ShowAura(true, true, kKiColor);
  // 0.25 s is past the lead, so four pieces are out. The second call asks for an aura in the air,
  // which has two; stacking would leave six.
  Tick(15);
  spam->ShowAura(true, false, kKiColor);
  Tick(15);
  EXPECT_EQ(spam->objectSpawn.size(), 2u);
  EXPECT_EQ(pool->SpawnedCount(), 2);
}

TEST_F(EffectFighterTest, OneShotsLandInTheBodyFrameOrOnWorldAxes) {
  struct Case {
    const char* what;
    void (*spawn)(FighterEffectSpam&);
    const char* name;
    engine::Vector3 at;  // fighter at (100, 80), facing left
  };
  // Landing puff, dust and smoke use the body frame: the puff's offset of 10 gives 90, and the
  // dust's -16 gives 116. Ground smash and transformation use world axes, so their offset of 10
  // gives 110. The block spark appears exactly at the point passed in.
  const Case cases[] = {
      {"landing puff", [](FighterEffectSpam& s) { s.SpawnJumpFX(); }, "JumpPuff", {90, 81, 0}},
      {"forward dust", [](FighterEffectSpam& s) { s.SpawnMoveFX(false); }, "MoveDust", {116, 82, 0}},
      {"backward smoke", [](FighterEffectSpam& s) { s.SpawnSmokeFX(); }, "BackSmoke", {86, 82, 0}},
      {"ground smash", [](FighterEffectSpam& s) { s.SpawnGroundSmashFX(); }, "GroundSmash", {110, 80, 0}},
      {"transformation", [](FighterEffectSpam& s) { s.ShowAuraTranform(); }, "TransformAura", {110, 130, 0}},
      {"block spark",
       [](FighterEffectSpam& s) {
         s.SpawnBlockFX({33, 44, 0});
       },
       "BlockSpark",
       {33, 44, 0}},
  };
  BuildFighter({100, 80, 0});
  body->SetLocalScale({-1, 1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spawn(*spam);
    const auto live = Spawned(c.name);
    ASSERT_EQ(live.size(), 1u);
    ExpectAt(live[0]->position(), c.at);
  }
}

TEST_F(EffectFighterTest, ForwardDustIsMirroredWhenFlipped) {
  BuildFighter();
  // The flipped case runs first, so that dust taken from the pool for the second case must have
  // lost its mirror again.
  for (bool flip : {true, false}) {
    spam->SpawnMoveFX(flip);
    engine::Transform* dust = Spawned("MoveDust").back();
    EXPECT_EQ(dust->localScale().x < 0, flip);
    pool->Despawn(dust);
  }
}

TEST_F(EffectFighterTest, SuperAuraIsAPlainCopyThatFollowsTheBody) {
  BuildFighter({100, 80, 0});
  // Counted before the call: an unchanged count afterwards shows that the copy was made outside
  // the pool.
  const int pooled = pool->InstanceCount();
  spam->ActiveSuperAuraFX();
  engine::GameObject* aura = spam->superAura();
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->transform()->parent(), body);
  ExpectAt(aura->transform()->position(), engine::Vector3(104, 130, 0));
  EXPECT_EQ(pool->InstanceCount(), pooled);

  // The aura is a child of the body, so it moves along without a tick: (-50 + 4, 20 + 50) = (-46,
  // 70).
  root->transform()->SetPosition({-50, 20, 0});
  ExpectAt(aura->transform()->position(), engine::Vector3(-46, 70, 0));
  // A second call while the aura exists must keep the first copy; otherwise the body would gain
  // another child.
  spam->ActiveSuperAuraFX();
  EXPECT_EQ(spam->superAura(), aura);
  EXPECT_EQ(body->childCount(), 3 + 3 + 1);  // bones, GHOST + OUTLINE + anchor, the aura
}

// --- after-image trail ---

TEST_F(EffectFighterTest, TrailSpawnsAPartEveryThirdFrame) {
  BuildFighter();
  ghost->RunGhostFx({0.6f, 0.4f, 1.0f, 0.8f});
  std::vector<std::size_t> counts;
  for (int i = 0; i < 10; ++i) {
    Tick();
    counts.push_back(ghost->ghostList.size());
  }
  // The first part appears on the first frame, then one on frames 4, 7 and 10. None has run out
  // yet, so the list just grows.
  EXPECT_THAT(counts, ElementsAre(1, 1, 1, 2, 2, 2, 3, 3, 3, 4));
}

TEST_F(EffectFighterTest, TrailFadesFromTheNewestToTheOldest) {
  BuildFighter();
  const engine::Color trail{0.6f, 0.4f, 1.0f, 0.8f};
  ghost->RunGhostFx(trail);
  Tick(10);
  ASSERT_EQ(ghost->ghostList.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const engine::Color c = ghost->ghostList[i].part->color;
    // The list runs from oldest to newest, and the alpha is the trail's own times i / 4: 0, 0.2,
    // 0.4 and 0.6. The oldest is invisible, and even the newest stays below the full 0.8.
    EXPECT_FLOAT_EQ(c.a, 0.8f * static_cast<float>(i) / 4.0f) << i;
    EXPECT_EQ(engine::Color(c.r, c.g, c.b, trail.a), trail);
  }
}

TEST_F(EffectFighterTest, APartLivesDestroyFrameFramesThenGoesBackToThePool) {
  // Two values, so that a fixed life cannot pass.
  for (int life : {5, 8}) {
    SCOPED_TRACE(life);
    BuildFighter();
    ghost->destroyFrame = life;
    ghost->RunGhostFx(engine::Color::White());
    Tick();
    engine::Transform* first = ghost->ghostList.front().transform.Get();
    // The frame that makes the part counts as its first. With a life of 5 it is still out on frame
    // 5 and goes back on frame 6, when the part from frame 4 becomes the front of the list.
    Tick(life - 1);
    EXPECT_TRUE(pool->IsSpawned(first));
    Tick();
    EXPECT_FALSE(pool->IsSpawned(first));
    EXPECT_NE(ghost->ghostList.front().transform.Get(), first);
    engine::Object::Destroy(root);
    Tick();
  }
}

TEST_F(EffectFighterTest, WithTheDefaultLifeFivePartsAreAlive) {
  BuildFighter();
  ghost->RunGhostFx(engine::Color::White());
  // Long enough for old parts to go as fast as new ones come. On frame 60 the live ones are those
  // made on frames 46, 49, 52, 55 and 58.
  Tick(60);
  EXPECT_EQ(ghost->ghostList.size(), 5u);
  EXPECT_EQ(pool->SpawnedCount(), 5);
}

TEST_F(EffectFighterTest, StoppedTrailKeepsItsColoursUntilThePartsRunOut) {
  BuildFighter();
  ghost->RunGhostFx({1, 1, 1, 1});
  // Three parts, from frames 1, 4 and 7, with alphas of 0, 1/3 and 2/3.
  Tick(7);
  ghost->StopGhostFx();
  std::vector<float> alphas;
  for (const auto& g : ghost->ghostList)
    alphas.push_back(g.part->color.a);
  // All three are still within their life here, so a change in alpha could only come from
  // recolouring, which has to end with the stop.
  Tick(5);
  ASSERT_EQ(ghost->ghostList.size(), alphas.size());
  for (std::size_t i = 0; i < alphas.size(); ++i)
    EXPECT_FLOAT_EQ(ghost->ghostList[i].part->color.a, alphas[i]);
  // Frame 22 in all, by which the last part, made on frame 7, has used up its life of 15.
  Tick(10);
  EXPECT_TRUE(ghost->ghostList.empty());
  EXPECT_EQ(pool->SpawnedCount(), 0);
}

TEST_F(EffectFighterTest, TrailStopsWithTheClockButNotWithTheBattlePause) {
  BuildFighter();
  ghost->RunGhostFx(engine::Color::White());
  // With the time scale at 0 frames still tick but no part may appear, not even the one due on the
  // first frame.
  engine::Time::SetTimeScale(0);
  Tick(6);
  EXPECT_TRUE(ghost->ghostList.empty());
  engine::Time::SetTimeScale(1);
  // The battle pause is an event of its own and leaves the clock running, so 6 frames give the
  // parts due on the first and fourth.
  InGameManager::OnPauseGame().Invoke(true);
  Tick(6);
  EXPECT_EQ(ghost->ghostList.size(), 2u);
  InGameManager::OnPauseGame().Invoke(false);
}

TEST_F(EffectFighterTest, APartCopiesTheWholePoseAndStaysWhereItWasMade) {
  BuildFighter({200, 0, 0});
  // Mirrored and tilted, so the copy has to take over the body's scale and rotation and not just
  // the bones' places.
  body->SetLocalScale({-1, 1, 1});
  body->SetLocalEulerZ(10);
  ghost->RunGhostFx({1, 1, 1, 1});
  Tick(4);  // two parts: the oldest is fully faded, the newest at half
  // The bounds are recorded before the fighter moves; the copy is compared with these and not with
  // where the bones are later.
  std::vector<engine::Rect> bonesThen;
  for (const char* name : {"CAPE", "TORSO", "ARM_R"}) {
    const auto draws = Render(name);
    ASSERT_EQ(draws.size(), 1u);
    bonesThen.push_back(draws[0].bounds);
  }
  // The fighter moves but nothing ticks, so no new part is made. A copy tied to the fighter would
  // shift by 400 units along x and fail.
  root->transform()->SetPosition({-200, 50, 0});
  const auto copy = Render("AfterImage");
  ASSERT_EQ(copy.size(), 3u);  // one part visible, all three bones, in their order
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(copy[i].bounds.x, bonesThen[i].x, 0.01f) << i;
    EXPECT_NEAR(copy[i].bounds.y, bonesThen[i].y, 0.01f) << i;
    EXPECT_NEAR(copy[i].bounds.w, bonesThen[i].w, 0.01f) << i;
    EXPECT_EQ(copy[i].blend, engine::BlendMode::Silhouette);
    EXPECT_FLOAT_EQ(copy[i].color.a, 0.5f);
  }
  EXPECT_LT(FirstDraw("AfterImage"), FirstDraw("CAPE"));  // behind the puppet
}

TEST_F(EffectFighterTest, SortingLevelMovesThePuppetAsOneBlock) {
  struct Case {
    const char* what;
    int botOffset;
    std::vector<int> levels;
    std::vector<int> orders;
  };
  // Levels 0, 1 and 2 add -1000, 0 and 1000 to each bone's own order: the struck player's arm gets
  // 22 - 1000 = -978. The sum starts from the original orders, so setting level 2 twice gives 1100
  // for the bot's cape and not 2100.
  const Case cases[] = {
      {"player standing", 0, {2}, {1000, 1011, 1022}},
      {"player struck", 0, {2, 0}, {-1000, -989, -978}},
      {"bot standing again", 100, {0, 1}, {100, 111, 122}},
      {"same level twice", 100, {2, 2}, {1100, 1111, 1122}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildFighter();
    // The lift comes after the fighter is built but before the first level is set, and it must
    // survive the level changes: the bot at level 1 ends at 100, not 0.
    for (engine::SpriteRenderer* b : bones)
      b->sortingOrder += c.botOffset;  // the battle lifts the bot's puppet
    for (int level : c.levels)
      ghost->SetSprSortingOrder(level);
    std::vector<int> orders;
    for (const engine::SpriteRenderer* b : bones)
      orders.push_back(b->sortingOrder);
    EXPECT_EQ(orders, c.orders);

    ghost->RunGhostFx(engine::Color::White());
    Tick();
    outline->SetOutlineColor(engine::Color::White());
    Tick();
    // The trail lies two below the lowest bone and the outline one below it, so for the standing
    // player they get 998 and 999. Both therefore move with the puppet when its level changes.
    EXPECT_EQ(ghost->ghostList.back().part->sortingOrder, c.orders[0] - 2);
    EXPECT_EQ(outline->sortingOrder, c.orders[0] - 1);
    EXPECT_EQ(outline->sortingLayerName(), "Fighter");
    engine::Object::Destroy(root);
    Tick();
  }
}

TEST_F(EffectFighterTest, StruckFighterDrawsBehindTheOther) {
  BuildFighter();
  GhostEffect* firstGhost = ghost;
  BuildFighter();
  for (engine::SpriteRenderer* b : bones) {
    // Draws are tagged with the object's name, so the bot's bones need names of their own to be
    // told apart from the player's.
    b->gameObject()->SetName(std::string("BOT_") + b->gameObject()->name());
    b->sortingOrder += 100;
  }
  // The player's orders become 1000 to 1022, the bot's stay at 100 to 122.
  firstGhost->SetSprSortingOrder(2);  // player above the bot
  ghost->SetSprSortingOrder(1);
  Render("");
  // The player's lowest bone is compared with the bot's highest, so passing means the puppets do
  // not interleave. After the strike the opposite ends are compared for the same reason.
  EXPECT_GT(FirstDraw("CAPE"), FirstDraw("BOT_ARM_R"));
  firstGhost->SetSprSortingOrder(0);  // struck
  Render("");
  EXPECT_LT(FirstDraw("ARM_R"), FirstDraw("BOT_CAPE"));
}

// --- outline ---

TEST_F(EffectFighterTest, OutlineRimsEveryBoneBehindThePuppetAndLeavesTheBonesAlone) {
  BuildFighter();
  const engine::Color rim{1.0f, 0.8f, 0.2f, 1.0f};
  // Taken before the outline is switched on, as the reference for the bone's look afterwards.
  const auto plain = Render("TORSO");
  outline->SetOutlineColor(rim);
  Tick();
  const auto rims = Render("OUTLINE");
  // Eight silhouette copies for each of the three bones make up the rim.
  ASSERT_EQ(rims.size(), 3u * 8u);
  for (const engine::DrawRecord& d : rims) {
    EXPECT_EQ(d.blend, engine::BlendMode::Silhouette);
    EXPECT_EQ(d.color, rim);
  }
  // The rim shows only where it sticks out past the bones, so it has to be drawn before the lowest
  // of them.
  EXPECT_LT(FirstDraw("OUTLINE"), FirstDraw("CAPE"));
  const auto torso = Render("TORSO");
  ASSERT_EQ(torso.size(), 1u);
  EXPECT_EQ(torso[0].blend, plain[0].blend);
  EXPECT_EQ(torso[0].color, plain[0].color);

  outline->DisableOutline();
  Tick();
  EXPECT_TRUE(Render("OUTLINE").empty());
  // Switching the outline off must also leave the bone with its normal material, not just end the
  // rim draws.
  EXPECT_EQ(bones[1]->material, engine::SpriteMaterial::Normal);
}

}  // namespace
