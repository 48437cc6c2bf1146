/*
 * Runs the content loader against small JSON files that each test writes into its own temporary
 * directory. The fixture points Resources at that directory and registers a Marker component,
 * whose fields and counters show what loading and waking did. From there the tests follow content
 * upwards: merged JSON, prefabs built into object trees, rejected prefabs, and a scene that places
 * a prefab.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// A component with a few editor fields and a reference to a child.
class Marker : public Behaviour {
 public:
  float speed = 0;
  std::string label;
  Ref<Transform> target;
  int awakes = 0;
  int enables = 0;
  bool targetResolvedInAwake = false;

 protected:
  void Awake() override {
    ++awakes;
    // Recorded at this moment because a look at target after Instantiate could not tell whether it
    // was resolved before or after Awake.
    targetResolvedInAwake = target.Get() != nullptr;
  }
  void OnEnable() override { ++enables; }
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, which keeps tests apart, and anything left there by an
    // earlier run is removed before use.
    root = std::filesystem::temp_directory_path() /
           ("valdrome-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Resources::SetRoot(root);
    RegisterEngineComponents();
    // The keys read here are the ones a Marker entry may carry besides its type; a misspelt "sped"
    // is reported as an unknown field.
    ComponentRegistry::I().Register<Marker>("Marker", [](Marker& m, FieldReader& f) {
      f.Read("speed", m.speed);
      f.Read("label", m.label);
      f.ReadRef("target", m.target);
    });
    // Tests search the log for errors, so messages from before the test must not be there to
    // match.
    Log::Clear();
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    std::ofstream(p) << text;
  }
  // As a fixture member it exists before SetUp runs and outlives TearDown.
  Engine engine;
  std::filesystem::path root;
};

TEST_F(ResourcesTest, ExtendsDeepMergesBaseChains) {
  Write("CharacterInfo/_base.json", R"({"hp": 100, "move": {"speed": 150, "height": 2}, "tags": ["a", "b"]})");
  Write("CharacterInfo/_striker.json", R"({"$extends": "CharacterInfo/_base", "move": {"speed": 200}})");
  Write("CharacterInfo/ember.json",
        R"({"$extends": "CharacterInfo/_striker", "hp": 120, "tags": ["c"], "move": {"dash": 1}})");
  // The chain is ember over _striker over _base. Objects merge key by key, so move ends with speed
  // 200, height 2 and dash 1, while hp goes from 100 to 120.
  const Json* j = Resources::LoadJson("CharacterInfo/ember");
  ASSERT_NE(j, nullptr);
  EXPECT_EQ((*j)["hp"], 120);
  EXPECT_EQ((*j)["move"]["speed"], 200);  // from the middle file
  EXPECT_EQ((*j)["move"]["height"], 2);   // from the base
  EXPECT_EQ((*j)["move"]["dash"], 1);
  EXPECT_EQ((*j)["tags"], Json::array({"c"}));  // arrays replace
  EXPECT_FALSE(j->contains("$extends"));
}

TEST_F(ResourcesTest, ExtendsCycleAndMissingFilesAreNamedAndLoggedOnce) {
  Write("A.json", R"({"$extends": "B"})");
  Write("B.json", R"({"$extends": "A"})");
  EXPECT_EQ(Resources::LoadJson("A"), nullptr);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "cycle"));
  // Drops the cycle error, so that the count below covers only the missing file, which is asked
  // for twice but may be logged once.
  Log::Clear();
  EXPECT_EQ(Resources::LoadJson("Nope/Missing"), nullptr);
  EXPECT_EQ(Resources::LoadJson("Nope/Missing"), nullptr);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "Missing.json"));
  EXPECT_EQ(Resources::LoadJson("../outside"), nullptr);
}

TEST_F(ResourcesTest, PrefabInstantiatesTreeWakesEveryComponentAndKeepsInactiveChildren) {
  // The root's Marker refers to Arm/Hand, a path that starts below the root and names an object
  // listed later in the file. It can be resolved in Awake only if the whole tree is built before
  // any component wakes.
  Write("FX/Thing.json", R"({
    "name": "Thing", "tag": "KI_MOVE", "layer": 9,
    "transform": {"position": [10, 20], "scale": 2},
    "components": [{"type": "Marker", "speed": 3.5, "label": "root", "target": "Arm/Hand"}],
    "children": [
      {"name": "Arm", "transform": {"rotation": 90}, "children": [
        {"name": "Hand", "active": false, "components": [{"type": "Marker"}]}]}
    ]})");
  const Prefab* prefab = Resources::Load<Prefab>("FX/Thing");
  ASSERT_NE(prefab, nullptr);
  GameObject* go = Instantiate(prefab);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->tag(), "KI_MOVE");
  EXPECT_EQ(go->layer(), 9);
  auto* m = go->GetComponent<Marker>();
  EXPECT_FLOAT_EQ(m->speed, 3.5f);
  EXPECT_EQ(m->awakes, 1);
  EXPECT_EQ(m->enables, 1);
  EXPECT_TRUE(m->targetResolvedInAwake);
  Transform* hand = go->transform()->Find("Arm/Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(m->target.Get(), hand);
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  auto* handMarker = hand->GetComponent<Marker>();
  EXPECT_EQ(handMarker->awakes, 1);  // inactive objects still wake up
  EXPECT_EQ(handMarker->enables, 0);
  // Arm and Hand have no position of their own, so the root's scale and Arm's rotation leave Hand
  // at the root's x of 10.
  EXPECT_NEAR(hand->position().x, 10, 1e-4);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
  EXPECT_EQ(Resources::Load<Prefab>("FX/Thing"), prefab);  // cached
}

TEST_F(ResourcesTest, BadContentNamesFileAndJsonPath) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "/components/0/type"},
      {R"({"components": [{"type": "Marker", "sped": 1}]})", "/components/0/sped: unknown field"},
      {R"({"components": [{"type": "Marker", "speed": "fast"}]})", "/components/0/speed"},
      {R"({"children": [{"name": "A", "colour": 1}]})", "/children/0/colour"},
      {R"({"components": [{"type": "Marker", "target": "Missing/Child"}]})", "/components/0/target"},
  };
  int i = 0;
  for (const Case& c : cases) {
    Log::Clear();
    // Each case gets its own name because loaded prefabs are cached, and a reused name could
    // return an earlier result.
    const std::string name = "Bad/Case" + std::to_string(i++);
    Write(name + ".json", c.json);
    const Prefab* prefab = Resources::Load<Prefab>(name);
    // A case may fail while loading or while instantiating; both end in a null object and a logged
    // error.
    GameObject* go = prefab != nullptr ? Instantiate(prefab) : nullptr;
    EXPECT_EQ(go, nullptr) << c.json;
    EXPECT_TRUE(Log::Contains(LogLevel::Error, c.expected)) << c.json;
    EXPECT_TRUE(Log::Contains(LogLevel::Error, name + ".json")) << c.json;
  }
  EXPECT_EQ(FindObjectOfType<Marker>(true), nullptr);  // failed builds leave nothing behind
}

TEST_F(ResourcesTest, SceneFilesBuildTheirObjects) {
  Write("FX/Spark.json", R"({"name": "Spark", "components": [{"type": "Marker", "label": "spark"}]})");
  Write("Scenes/Test.json", R"({"objects": [
      {"name": "Camera", "tag": "INGAME_CAM"},
      {"prefab": "FX/Spark", "name": "Spark1", "transform": {"position": [5, 0]}}]})");
  // Registers the scene under index 7, which LoadScene then uses. The objects are looked up
  // straight afterwards, with no tick between.
  engine.scenes().Register(7, "Test", SceneFile::Builder("Scenes/Test"));
  engine.scenes().LoadScene(7);
  EXPECT_NE(GameObject::FindWithTag("INGAME_CAM"), nullptr);
  // The scene entry's name replaces the prefab's own "Spark", and its position applies too, while
  // the label still comes from the prefab.
  GameObject* spark = GameObject::Find("Spark1");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->GetComponent<Marker>()->label, "spark");
  EXPECT_NEAR(spark->transform()->position().x, 5, 1e-4);
}

}  // namespace
