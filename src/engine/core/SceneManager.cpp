/*
 * Keeps a registry of scene builders, the list of loaded scenes and a queue of pending loads. A
 * load requested during a frame, or asynchronously, waits in the queue until ProcessPending
 * reaches it; other loads run at once through DoLoad. DoLoad tears down the old scenes in Single
 * mode, then creates the new scene, makes it active, runs its builder and announces it. The
 * persistent scene is held outside the list, so loading and unloading leave its objects alone.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Frames a background load spends "loading" before it activates; gives curtains a visible progress.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

// Needs a current Engine, since the result of Current() is dereferenced.
SceneManager& SceneManager::I() { return Engine::Current()->scenes(); }

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  for (Registration& r : registry_) {
    // Registering a build index again replaces its name and builder, so an index has at most one
    // entry.
    if (r.buildIndex == buildIndex) {
      r.name = std::move(name);
      r.builder = std::move(builder);
      return;
    }
  }
  registry_.push_back(Registration{buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex) const { return Find(buildIndex) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (const Registration& r : registry_) {
    if (r.name == name) return r.buildIndex;
  }
  return -1;
}

const SceneManager::Registration* SceneManager::Find(int buildIndex) const {
  for (const Registration& r : registry_) {
    if (r.buildIndex == buildIndex) return &r;
  }
  return nullptr;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const Registration* reg = Find(buildIndex);
  if (reg == nullptr) {
    Log::Error("LoadScene: no scene registered with build index {}", buildIndex);
    return;
  }
  Engine* engine = Engine::Current();
  if (engine != nullptr && engine->inFrame()) {
    // Scenes are not torn down in the middle of a frame. The wait counter starts at its limit, so
    // this load skips the waiting frames and runs as soon as it is at the front of the queue.
    pending_.push_back(PendingLoad{buildIndex, mode, nullptr, kAsyncLoadFrames});
    return;
  }
  DoLoad(*reg, mode);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("LoadScene: no scene registered with the name '{}'", name);
    return;
  }
  LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (Find(buildIndex) == nullptr) {
    Log::Error("LoadSceneAsync: no scene registered with build index {}", buildIndex);
    op->progress = 1;
    // A finished operation is returned instead of null, so a caller waiting on isDone does not
    // wait forever.
    op->isDone = true;
    return op;
  }
  pending_.push_back(PendingLoad{buildIndex, mode, op, 0});
  return op;
}

void SceneManager::ProcessPending() {
  if (pending_.empty()) return;
  // One load at a time, in request order.
  PendingLoad& p = pending_.front();
  if (p.framesWaited < kAsyncLoadFrames) {
    ++p.framesWaited;
    // Progress goes 0.3, 0.6, 0.9 over the first three calls; the fourth call can activate the
    // scene.
    if (p.operation) p.operation->progress = 0.9f * static_cast<float>(p.framesWaited) / kAsyncLoadFrames;
    return;
  }
  // A load held back here also holds up those queued behind it.
  if (p.operation && !p.operation->allowSceneActivation) return;
  // Taken out of the queue before DoLoad, because builders and event handlers may queue further
  // loads, and growing the vector would invalidate p.
  PendingLoad load = std::move(p);
  pending_.erase(pending_.begin());
  // Looked up again by index, since the registry may have grown or the entry been replaced while
  // the load waited.
  if (const Registration* reg = Find(load.buildIndex)) DoLoad(*reg, load.mode);
  if (load.operation) {
    load.operation->progress = 1;
    load.operation->isDone = true;
    load.operation->completed.Invoke();
  }
}

void SceneManager::DestroySceneObjects(Scene& scene) {
  // Copy: destroying a root removes it from the list.
  for (GameObject* root : scene.GetRootGameObjects()) Object::DestroyImmediate(root);
}

void SceneManager::DoLoad(const Registration& reg, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) {
      // Newest scene first. The scene leaves the list before its objects are destroyed, so
      // callbacks that list the loaded scenes no longer find it, yet it stays alive until the end
      // of this pass.
      std::unique_ptr<Scene> old = std::move(scenes_.back());
      scenes_.pop_back();
      active_ = old.get();  // objects created while tearing down land in the dying scene
      DestroySceneObjects(*old);
      old->loaded_ = false;
      active_ = nullptr;
      sceneUnloaded.Invoke(old.get());
      // Objects created during the first pass joined the scene after its root list was copied, so
      // a second pass destroys them.
      if (old->rootCount() > 0) DestroySceneObjects(*old);
    }
  }
  scenes_.push_back(std::make_unique<Scene>(reg.name, reg.buildIndex));
  Scene* scene = scenes_.back().get();
  // Set before the builder runs, so objects it creates without a parent land in this scene.
  active_ = scene;
  {
    LifecycleBatch batch;  // the whole scene wakes up together
    if (reg.builder) reg.builder(*scene);
  }
  sceneLoaded.Invoke(scene, mode);
}

// Ignores a pointer that is not in the list, which includes the persistent scene. Handlers of
// sceneUnloaded may use the scene only during the call, as it is freed when this function returns.
void SceneManager::UnloadScene(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& p) { return p.get() == scene; });
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  DestroySceneObjects(*owned);
  owned->loaded_ = false;
  // Falls back to the most recently added scene that remains.
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.back().get();
  sceneUnloaded.Invoke(owned.get());
  if (scenes_.empty()) {  // objects always need somewhere to live
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
  }
}

// Only a scene in the loaded list can become active; other pointers, null included, leave the
// current one in place.
void SceneManager::SetActiveScene(Scene* scene) {
  for (const auto& s : scenes_) {
    if (s.get() == scene) active_ = scene;
  }
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return scenes_[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : scenes_) {
    // Returns the first match when a scene is loaded more than once. The placeholder "Untitled"
    // scene has index -1, so searching for -1 can find it.
    if (s->buildIndex() == buildIndex) return s.get();
  }
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  // The whole tree moves, because a child cannot outlive the root that owns it.
  GameObject* root = object->transform()->root()->gameObject();
  if (root != object) {
    Log::Warning("DontDestroyOnLoad: '{}' is not a root object; keeping its root '{}'", object->name(),
                 root->name());
  }
  if (root->scene() == persistent_.get()) return;
  // Ownership passes through this local: the root leaves its old scene before AddRoot points it at
  // the persistent one.
  std::unique_ptr<GameObject> owned = root->DetachFromOwner();
  if (owned) persistent_->AddRoot(std::move(owned));
}

// Drops queued loads first, then destroys the loaded scenes from newest to oldest and the
// persistent objects last, without invoking sceneUnloaded. Each scene is active while its objects
// go, so callbacks still have an active scene. Afterwards there is none.
void SceneManager::UnloadAll() {
  pending_.clear();
  while (!scenes_.empty()) {
    std::unique_ptr<Scene> s = std::move(scenes_.back());
    scenes_.pop_back();
    active_ = s.get();
    DestroySceneObjects(*s);
  }
  active_ = persistent_.get();
  DestroySceneObjects(*persistent_);
  active_ = nullptr;
}

}  // namespace engine
