/*
 * Exercises SpawnPool and PoolManager with prefabs built from inline JSON. The fixture's Spark
 * component counts the callbacks that reach an instance, and comparing Transform pointers tells a
 * reused instance from a new one. Delayed despawns are driven by ticking the engine by hand, so
 * the tests decide how much game time passes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

using namespace engine;

namespace {

// Counts the callbacks of one instance. The counters are never reset, so they carry on from one
// spawn to the next and show whether the same component was reused.
class Spark : public Behaviour, public PoolListener {
 public:
  int spawned = 0;
  int despawned = 0;
  int awakes = 0;
  int enables = 0;
  bool activeWhenSpawned = false;
  void OnSpawned(SpawnPool&) override {
    ++spawned;
    // Sampled inside the callback, because a check after Spawn returns could not tell whether
    // activation came before or after the announcement.
    activeWhenSpawned = gameObject()->activeInHierarchy();
  }
  void OnDespawned(SpawnPool&) override { ++despawned; }

 protected:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ties the type string used in the JSON to the Spark class, so the prefab's instances get this
    // component.
    ComponentRegistry::I().Register<Spark>("TestSpark");
    prefab = Prefab::FromJson(Json::parse(R"({"name": "Spark", "components": [{"type": "TestSpark"}]})"),
                              "test://Spark");
    pool = PoolManager::Pools().Create("InGameEffect");
  }
  // Members are destroyed in reverse order, so the prefab goes before the engine. The pool is a
  // plain pointer that the fixture never deletes.
  Engine engine;
  std::unique_ptr<Prefab> prefab;
  SpawnPool* pool = nullptr;
};

TEST_F(PoolTest, PoolOnXPoolObjectRegistersAsX) {
  EXPECT_EQ(pool->gameObject()->name(), "InGameEffectPool");
  EXPECT_EQ(PoolManager::Pools().Get("InGameEffect"), pool);
  // The bare suffix is kept as a name instead of being cut down to an empty string.
  EXPECT_EQ(PoolManager::PoolNameFor("Pool"), "Pool");
  Object::Destroy(pool->gameObject());
  // The lookup entry is gone straight after Destroy, with no engine tick in between.
  EXPECT_EQ(PoolManager::Pools().Get("InGameEffect"), nullptr);
}

TEST_F(PoolTest, PreloadedInstancesAreReusedAndThePoolGrows) {
  pool->RegisterPrefab(prefab.get(), 2);
  pool->RegisterPrefab(prefab.get(), 10);  // second registration changes nothing
  EXPECT_EQ(pool->InstanceCount(), 2);
  Transform* a = pool->Spawn(prefab.get(), {5, 6, 0}, Quaternion(1, 0, 0, 0));
  Transform* b = pool->Spawn(prefab.get());
  Transform* c = pool->Spawn(prefab.get());  // grows
  EXPECT_EQ(pool->InstanceCount(), 3);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_FLOAT_EQ(a->position().x, 5);
  pool->Despawn(b);
  EXPECT_FALSE(pool->IsSpawned(b));
  EXPECT_FALSE(b->gameObject()->activeSelf());
  // With a and c still out, b is the one idle instance, so getting the same pointer back proves
  // reuse.
  EXPECT_EQ(pool->Spawn(prefab.get()), b);  // reuse
  EXPECT_EQ(pool->InstanceCount(), 3);
}

TEST_F(PoolTest, PreloadTopsUpToTheAmountAndNeverShrinks) {
  pool->Preload(prefab.get(), 3);  // registers a new prefab
  EXPECT_TRUE(pool->HasPrefab("Spark"));
  EXPECT_EQ(pool->InstanceCount(), 3);
  Transform* a = pool->Spawn(prefab.get());
  // One spawned and two idle make 3, so topping up to 5 adds two.
  pool->Preload(prefab.get(), 5);  // counts the spawned one too
  EXPECT_EQ(pool->InstanceCount(), 5);
  pool->Preload(prefab.get(), 2);
  EXPECT_EQ(pool->InstanceCount(), 5);
  EXPECT_TRUE(pool->IsSpawned(a));
  EXPECT_EQ(pool->SpawnedCount(), 1);
  // Four more spawns join the one already out and use up all 5 instances without growing the pool.
  for (int i = 0; i < 4; ++i)
    pool->Spawn(prefab.get());
  EXPECT_EQ(pool->InstanceCount(), 5);  // the preloaded ones were enough
}

TEST_F(PoolTest, CallbacksRunOnSpawnAndDespawnAndAwakeOnlyOnce) {
  pool->RegisterPrefab(prefab.get(), 1);
  Transform* t = pool->Spawn(prefab.get());
  auto* spark = t->GetComponent<Spark>();
  EXPECT_EQ(spark->awakes, 1);
  EXPECT_EQ(spark->enables, 1);  // preloading does not enable
  EXPECT_EQ(spark->spawned, 1);
  EXPECT_TRUE(spark->activeWhenSpawned);
  pool->Despawn(t);
  pool->Despawn(t);  // not spawned any more: warned and ignored
  EXPECT_EQ(spark->despawned, 1);
  pool->Spawn(prefab.get());
  EXPECT_EQ(spark->spawned, 2);
  EXPECT_EQ(spark->awakes, 1);
}

TEST_F(PoolTest, DelayedDespawnUsesGameTimeAndIgnoresStaleTimers) {
  Transform* t = pool->Spawn(prefab.get());
  pool->Despawn(t, 0.5f);
  // Twenty ticks are about 0.33 s, short of the 0.5 s delay; the fifteen after them bring the
  // total to about 0.58 s.
  for (int i = 0; i < 20; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_TRUE(pool->IsSpawned(t));
  for (int i = 0; i < 15; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_FALSE(pool->IsSpawned(t));

  // A timer from an earlier life of the instance must not despawn it again.
  Transform* again = pool->Spawn(prefab.get());
  pool->Despawn(again, 0.2f);
  pool->Despawn(again);
  // The same instance starts a new life inside the 0.2 s set for the old one. The 30 ticks below
  // last 0.5 s, well past the moment the old timer was due.
  EXPECT_EQ(pool->Spawn(prefab.get()), again);
  for (int i = 0; i < 30; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_TRUE(pool->IsSpawned(again));
}

// A listener that spawns another prefab while its own instance is being announced.
class SpawnerOnSpawn : public Behaviour, public PoolListener {
 public:
  // Static because the pool builds the component and the test has no instance to configure
  // beforehand. While it is null the listener spawns nothing.
  static inline const Prefab* next = nullptr;
  void OnSpawned(SpawnPool& pool) override {
    if (next != nullptr) pool.Spawn(next);
  }
};

TEST_F(PoolTest, PoolNotifyListenerThatMakesAWiderInstanceLeavesTheOuterNotifyWhole) {
  ComponentRegistry::I().Register<SpawnerOnSpawn>("TestSpawnerOnSpawn");
  // The spawner stands before the spark, so the nested spawn happens while the outer instance
  // still has a listener waiting to be told.
  const auto outer = Prefab::FromJson(
      Json::parse(
          R"({"name": "Outer", "components": [{"type": "TestSpawnerOnSpawn"}, {"type": "TestSpark"}]})"),
      "test://Outer");
  // Far more components than the outer instance: the pool's lists have to widen for it.
  Json wide = Json::parse(R"({"name": "Wide", "children": []})");
  for (int i = 0; i < 40; ++i)
    wide["children"].push_back(
        Json{{"name", "Piece"}, {"components", Json::array({{{"type", "TestSpark"}}})}});
  const auto widePrefab = Prefab::FromJson(wide, "test://Wide");
  SpawnerOnSpawn::next = widePrefab.get();
  Transform* t = pool->Spawn(outer.get());
  // The static pointer outlives this test but the prefab does not, so it must be cleared here.
  SpawnerOnSpawn::next = nullptr;
  // The spark after the spawner still heard its spawn, once.
  EXPECT_EQ(t->GetComponent<Spark>()->spawned, 1);
  // The outer and the wide instance make 2; the forty children belong to their root and are not
  // counted.
  EXPECT_EQ(pool->SpawnedCount(), 2);
}

}  // namespace
