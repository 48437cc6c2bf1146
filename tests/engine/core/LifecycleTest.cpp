/*
 * Checks the order and timing of lifecycle callbacks, deferred destruction, weak handles and
 * object lookups by driving a real Engine frame by frame. Recorder components append their
 * callbacks to one shared log, and the tests compare it, often clearing it after setup so that
 * only the step under test remains. Destroying an object between Ticks happens at once, whereas
 * during a Tick it waits for the end of the frame. The log is static and outlives each test, so
 * the fixture empties it before each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

using namespace engine;
using enginetest::Recorder;
using ::testing::ElementsAre;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::SharedLog().clear(); }
  std::vector<std::string>& log() { return Recorder::SharedLog(); }
  Engine engine;
};

TEST_F(LifecycleTest, AwakeEnableStartUpdateInOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, before any Tick; Start waits for the first frame.
  EXPECT_THAT(log(), ElementsAre("A.Awake", "A.OnEnable"));
  engine.Tick(kDt);
  engine.Tick(kDt);
  EXPECT_THAT(log(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                                 "A.LateUpdate"));
}

TEST_F(LifecycleTest, UpdatesRunInTheOrderBehavioursBecameEnabled) {
  auto* a = GameObject::Create("A")->AddComponent<Recorder>();
  GameObject::Create("B")->AddComponent<Recorder>();
  a->SetEnabled(false);
  a->SetEnabled(true);  // re-enabling moves A behind B
  log().clear();
  engine.Tick(kDt);
  // Each phase finishes for both behaviours before the next begins, and the pending Start calls
  // follow the new order too.
  EXPECT_THAT(log(), ElementsAre("B.Start", "A.Start", "B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingRunsOnDisableChildrenFirstAndActivatingParentFirst) {
  GameObject* parent = GameObject::Create("P");
  parent->AddComponent<Recorder>();
  GameObject* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>();
  log().clear();
  // Only P's own flag changes. C keeps activeSelf true but also needs its parent active, which is
  // why reactivating P alone brings C back.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_THAT(log(), ElementsAre("C.OnDisable", "P.OnDisable", "P.OnEnable", "C.OnEnable"));
}

TEST_F(LifecycleTest, InactiveObjectsAwakeButDoNotEnableOrUpdate) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>();
  engine.Tick(kDt);
  EXPECT_THAT(log(), ElementsAre("A.Awake"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsChildrenFirst) {
  GameObject* parent = GameObject::Create("P");
  parent->AddComponent<Recorder>();
  GameObject* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Recorder>();
  Ref<GameObject> parentRef(parent), childRef(child);

  // A behaviour that destroys the parent during Update: the object lives until the frame ends.
  struct Killer : Behaviour {
    GameObject* victim = nullptr;
    bool aliveAfterDestroyCall = false;
    void Update() override {
      if (victim == nullptr) return;
      Object::Destroy(victim);
      // A Ref made after the Destroy call still resolves, so handles are not cleared until the
      // frame ends.
      aliveAfterDestroyCall = Ref<GameObject>(victim).Get() != nullptr;
      // The victim is gone by the second Tick, so the pointer must not be used again.
      victim = nullptr;
    }
  };
  auto* killer = GameObject::Create("K")->AddComponent<Killer>();
  killer->victim = parent;
  engine.Tick(kDt);  // P and C Update before K (enable order), then K destroys P
  EXPECT_TRUE(killer->aliveAfterDestroyCall);
  EXPECT_TRUE(parentRef.IsNull());
  EXPECT_TRUE(childRef.IsNull());
  // This frame's Start, Update and LateUpdate entries come earlier in the log. Both OnDisable
  // calls precede the first OnDestroy, and each pass takes the child first.
  std::vector<std::string> tail(log().end() - 4, log().end());
  EXPECT_THAT(tail, ElementsAre("C.OnDisable", "P.OnDisable", "C.OnDestroy", "P.OnDestroy"));
  engine.Tick(kDt);
  EXPECT_EQ(log().back(), "P.OnDestroy");  // nothing runs after destruction
}

TEST_F(LifecycleTest, HandlesReadNullBeforeOnDestroyRuns) {
  struct Probe : Behaviour {
    // Points at a bool outside the component, because the component no longer exists when the test
    // reads the result. It must be set before destruction, as OnDestroy writes through it
    // unchecked.
    bool* selfNullInOnDestroy = nullptr;
    void OnDestroy() override { *selfNullInOnDestroy = Ref<Behaviour>(this).IsNull(); }
  };
  bool selfNull = false;
  auto* p = GameObject::Create("X")->AddComponent<Probe>();
  p->selfNullInOnDestroy = &selfNull;
  Object::Destroy(p->gameObject());  // outside a frame: now
  EXPECT_TRUE(selfNull);
}

TEST_F(LifecycleTest, RefStaysNullAfterItsSlotIsReused) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> ref(a);
  const ObjectHandle old = ref.handle();
  Object::Destroy(a);
  EXPECT_TRUE(ref.IsNull());
  GameObject* b = GameObject::Create("B");  // most likely takes A's slot
  // The new object has the same slot number, yet the old ref stays null, so a slot alone does not
  // identify an object.
  EXPECT_EQ(b->handle().slot, old.slot);
  EXPECT_TRUE(ref.IsNull());
  EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(LifecycleTest, ObjectsAddedDisabledOrDestroyedDuringUpdateAreSafe) {
  struct Spawner : Behaviour {
    int updates = 0;
    Behaviour* toDisable = nullptr;
    void Update() override {
      ++updates;
      if (updates == 1) {
        GameObject::Create("New")->AddComponent<Recorder>();
        if (toDisable != nullptr) toDisable->SetEnabled(false);
      }
    }
  };
  auto* spawner = GameObject::Create("S")->AddComponent<Spawner>();
  // Created after S, so its Update would come after S's and is still ahead when S disables it.
  // L.Start is logged all the same, since pending Start calls run before the first Update.
  auto* later = GameObject::Create("L")->AddComponent<Recorder>();
  spawner->toDisable = later;
  log().clear();
  engine.Tick(kDt);
  // L is disabled before its turn; New joins next frame.
  EXPECT_THAT(log(), ElementsAre("L.Start", "New.Awake", "New.OnEnable", "L.OnDisable"));
  log().clear();
  engine.Tick(kDt);
  // L is still disabled, and S spawns only on its first update, so New is alone in the log.
  EXPECT_THAT(log(), ElementsAre("New.Start", "New.Update", "New.LateUpdate"));
}

TEST_F(LifecycleTest, FindByNameTagAndType) {
  GameObject* cam = GameObject::Create("Main");
  cam->SetTag("INGAME_CAM");
  GameObject* hidden = GameObject::Create("Hidden", cam->transform());
  hidden->AddComponent<Recorder>();
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Main"), cam);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // inactive objects are not found
  EXPECT_EQ(GameObject::FindWithTag("INGAME_CAM"), cam);
  // The default search skips components on inactive objects; passing true includes them.
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(GameObject::Find("Main/Hidden"), hidden);
  EXPECT_EQ(cam->GetComponentInChildren<Recorder>(), hidden->GetComponent<Recorder>());
  // The search begins at the object itself, so it returns Hidden's own Transform and not Main's.
  EXPECT_EQ(hidden->GetComponentInParent<Transform>(), hidden->transform());
}

}  // namespace
