// Every file under content/ loads as what its folder says it is, with no error in the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo/DemoComponents.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheets.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fighters/CharacterInfo.h"
#include "flow/FlowComponents.h"
#include "ui/UiComponents.h"

namespace {

namespace fs = std::filesystem;

// Resource paths ("Audio/hit_light") of the JSON files in one content folder, recursively. Files
// named "_…" are bases for "$extends"; they are checked through the files that extend them.
std::vector<std::string> ResourcesIn(const std::string& folder) {
  std::vector<std::string> out;
  // Paths are made relative to the content root, not to the folder, so each result keeps its
  // folder prefix and can be passed to Resources::Load as it is.
  const fs::path root = fs::path(VALDROME_CONTENT_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    if (entry.path().extension() != ".json" || entry.path().filename().string().front() == '_') continue;
    fs::path rel = fs::relative(entry.path(), root);
    rel.replace_extension();
    // The generic form uses forward slashes on every platform, which the comparison with
    // "Audio/AudioManager" below depends on.
    out.push_back(rel.generic_string());
  }
  // Directory iteration has no fixed order; sorting keeps the order of checks, and the index each
  // scene gets, the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

class ContentCheckTest : public ::testing::Test {
 protected:
  // Component types are registered before any template is built, because templates name their
  // components by type. The sprite sheets come next, and a failed assertion there skips the test
  // body.
  void SetUp() override {
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    engine::RegisterEngineComponents();
    RegisterUiComponents();
    RegisterFlowComponents();
    RegisterDemoComponents();
    engine::SpriteSheets::Reset();
    ASSERT_GT(engine::SpriteSheets::EnsureAll(), 0);
    // Cleared last, so that messages from the set-up itself are not charged to the first file
    // checked.
    engine::Log::Clear();
  }
  void TearDown() override { engine::SpriteLibrary::I().Clear(); }
  // Reports the messages themselves besides the count, then empties the log so that an error is
  // charged to one path and not to those after it.
  void ExpectNoErrors(const std::string& what) {
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u) << what;
    for (const auto& e : engine::Log::Entries()) {
      if (e.level == engine::LogLevel::Error) ADD_FAILURE() << what << ": " << e.message;
    }
    engine::Log::Clear();
  }
  engine::Engine engine;
};

TEST_F(ContentCheckTest, SoundsAnimationsFormsAndTemplatesLoad) {
  // The loaders capture nothing, so they convert to plain function pointers; each returns true
  // when its file yields an object.
  struct Folder {
    const char* name;
    bool (*load)(const std::string&);
  };
  const Folder folders[] = {
      // Every sound recipe, and the manager's prefab with its menu sounds and music.
      {"Audio",
       [](const std::string& p) {
         return p == "Audio/AudioManager"
                    ? engine::Instantiate(engine::Resources::Load<engine::Prefab>(p)) != nullptr
                    : engine::Resources::Load<engine::AudioClip>(p) != nullptr;
       }},
      {"Anim",
       [](const std::string& p) { return engine::Resources::Load<engine::AnimationClip>(p) != nullptr; }},
      {"Animator",
       [](const std::string& p) {
         return engine::Resources::Load<engine::AnimatorController>(p) != nullptr;
       }},
      {"CharacterInfo",
       [](const std::string& p) { return engine::Resources::Load<CharacterInfo>(p) != nullptr; }},
      {"Characters",
       [](const std::string& p) {
         // The prefab is built and not merely loaded, so a failure while its objects are being
         // created counts too.
         return engine::Instantiate(engine::Resources::Load<engine::Prefab>(p)) != nullptr;
       }},
      {"Map",
       [](const std::string& p) {
         return engine::Instantiate(engine::Resources::Load<engine::Prefab>(p)) != nullptr;
       }},
      {"InGame",
       [](const std::string& p) {
         return engine::Instantiate(engine::Resources::Load<engine::Prefab>(p)) != nullptr;
       }},
      {"FX",
       [](const std::string& p) {
         return engine::Instantiate(engine::Resources::Load<engine::Prefab>(p)) != nullptr;
       }},
      {"UI",
       [](const std::string& p) {
         return engine::Instantiate(engine::Resources::Load<engine::Prefab>(p)) != nullptr;
       }},
      {"Skills",
       [](const std::string& p) {
         return engine::Instantiate(engine::Resources::Load<engine::Prefab>(p)) != nullptr;
       }},
      {"SFX",
       [](const std::string& p) {
         return engine::Instantiate(engine::Resources::Load<engine::Prefab>(p)) != nullptr;
       }},
  };
  for (const Folder& folder : folders) {
    const auto paths = ResourcesIn(folder.name);
    // Without this, a renamed or emptied folder would pass with nothing checked.
    EXPECT_FALSE(paths.empty()) << folder.name;
    for (const std::string& path : paths) {
      EXPECT_TRUE(folder.load(path)) << path;
      // A file can load and still log an error, so the log is checked after each one. No frame is
      // ticked here: the test covers loading and building, not running.
      ExpectNoErrors(path);
    }
  }
}

TEST_F(ContentCheckTest, SceneFilesBuildWithoutErrors) {
  // Every scene gets an index of its own, the first 50, the second 51; the increment comes after
  // the load, so the scene registered is the one loaded.
  int index = 50;
  for (const std::string& path : ResourcesIn("Scenes")) {
    engine.scenes().Register(index, path, engine::SceneFile::Builder(path));
    engine.scenes().LoadScene(index++);
    // A scene that loads but builds no objects would log nothing, so the root count is checked as
    // well.
    EXPECT_GT(engine.scenes().GetActiveScene()->rootCount(), 0u) << path;
    ExpectNoErrors(path);
  }
}

}  // namespace
