/*
 * Checks scene loading by build index and by name, at once and asynchronously, with small scenes
 * whose builders create one object each. Outside a frame LoadScene is done when it returns, inside
 * a frame the switch waits for the frame's end, and an asynchronous load advances with the Ticks.
 * Objects handed to DontDestroyOnLoad survive the switch, which the tests prove by finding them by
 * name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::Recorder;

namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::SharedLog().clear();
    SceneManager& sm = engine.scenes();
    sm.Register(0, "Boot", [](Scene&) {
      GameObject* managers = GameObject::Create("Managers");
      managers->AddComponent<Recorder>();
      SceneManager::I().DontDestroyOnLoad(managers);
    });
    sm.Register(2, "MainScene", [](Scene&) { GameObject::Create("Menu")->AddComponent<Recorder>(); });
    sm.Register(3, "Battle", [](Scene&) { GameObject::Create("Arena")->AddComponent<Recorder>(); });
    sm.sceneLoaded.Subscribe([this](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
  }
  Engine engine;
  std::vector<std::string> loaded;
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  engine.scenes().LoadScene(0);
  engine.scenes().LoadScene(2);
  EXPECT_NE(GameObject::Find("Managers"), nullptr);
  EXPECT_NE(GameObject::Find("Menu"), nullptr);
  engine.scenes().LoadScene("Battle");
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  EXPECT_NE(GameObject::Find("Arena"), nullptr);
  EXPECT_NE(GameObject::Find("Managers"), nullptr);
  EXPECT_EQ(engine.scenes().GetActiveScene()->buildIndex(), 3);
  EXPECT_THAT(loaded, ::testing::ElementsAre("Boot", "MainScene", "Battle"));
  // Shows that the old scene's object was really destroyed and not just hidden from Find.
  EXPECT_THAT(Recorder::SharedLog(), ::testing::Contains("Menu.OnDestroy"));
}

TEST_F(SceneManagerTest, LoadInsideAFrameHappensAtItsEnd) {
  struct Loader : Behaviour {
    bool sawOldScene = false;
    void Update() override {
      SceneManager::I().LoadScene(3);
      sawOldScene = GameObject::Find("Menu") != nullptr;
    }
  };
  engine.scenes().LoadScene(2);
  // The loader sits on a persistent object because the test reads its flag after the load has
  // replaced the scene.
  GameObject* keeper = GameObject::Create("Keeper");
  engine.scenes().DontDestroyOnLoad(keeper);
  auto* loader = keeper->AddComponent<Loader>();
  engine.Tick(1.0f / 60);
  EXPECT_TRUE(loader->sawOldScene);
  EXPECT_NE(GameObject::Find("Arena"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressOverFrames) {
  auto op = engine.scenes().LoadSceneAsync(3);
  std::vector<float> progress;
  int completedEvents = 0;
  op->completed.Subscribe([&] { ++completedEvents; });
  // The limit of ten frames keeps a load that never finishes from hanging the test; the assertion
  // below then fails instead.
  for (int i = 0; i < 10 && !op->isDone; ++i) {
    engine.Tick(1.0f / 60);
    progress.push_back(op->progress);
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_GE(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(completedEvents, 1);
  EXPECT_NE(GameObject::Find("Arena"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadWaitsForActivation) {
  auto op = engine.scenes().LoadSceneAsync(3);
  op->allowSceneActivation = false;
  for (int i = 0; i < 8; ++i) engine.Tick(1.0f / 60);
  EXPECT_FALSE(op->isDone);
  // Progress is held at 0.9 while activation is not allowed, however many frames pass. Once it is
  // allowed, a single Tick completes the load.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  op->allowSceneActivation = true;
  engine.Tick(1.0f / 60);
  EXPECT_TRUE(op->isDone);
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedNotFatal) {
  engine.scenes().LoadScene(42);
  // Nothing was loaded before this, yet there is an active scene after the failed request.
  EXPECT_NE(engine.scenes().GetActiveScene(), nullptr);
}

}  // namespace
