#pragma once
// Scenes registered by build index, loaded now or over a few frames, plus the persistent scene
// that keeps DontDestroyOnLoad objects alive across loads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// Progress of a background load. `progress` climbs to 0.9 while loading and reaches 1 with isDone.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  // While false the load stops at 0.9 and waits (curtains use this to finish their fade).
  bool allowSceneActivation = true;
  Event<> completed;
};

class SceneManager {
 public:
  // Fills a freshly created scene with its objects.
  using SceneBuilder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  // The scene manager of the running engine.
  static SceneManager& I();

  void Register(int buildIndex, std::string name, SceneBuilder builder);
  bool IsRegistered(int buildIndex) const;
  int BuildIndexOf(std::string_view name) const;

  // Loads the scene. Inside a frame the switch happens at the end of that frame (so the caller
  // is not destroyed under its own feet); outside a frame it happens now.
  void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over the next frames; progress is visible on the returned operation.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(Scene* scene);

  Scene* GetActiveScene() const { return active_; }
  void SetActiveScene(Scene* scene);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  // The hidden scene whose objects survive every load.
  Scene* persistentScene() const { return persistent_.get(); }

  // Moves a root object (or the root of the given object) into the persistent scene.
  void DontDestroyOnLoad(GameObject* object);

  // (scene, mode) after a scene was built and made active.
  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<Scene*> sceneUnloaded;

  // Called by the engine at the end of each frame.
  void ProcessPending();
  // Unloads everything, the persistent scene included (engine shutdown).
  void UnloadAll();

 private:
  struct Registration {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;  // null for LoadScene
    int framesWaited = 0;
  };
  const Registration* Find(int buildIndex) const;
  void DoLoad(const Registration& reg, LoadSceneMode mode);
  void DestroySceneObjects(Scene& scene);

  std::vector<Registration> registry_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<PendingLoad> pending_;
};

}  // namespace engine
