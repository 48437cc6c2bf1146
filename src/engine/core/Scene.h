/*
 * Owns root objects through unique_ptr and exposes them publicly only as raw pointers. Adding and
 * removing roots is left to the friend classes, so ownership passes through AddRoot and
 * RemoveRoot.
 */
#pragma once
// A loaded scene: a name, a build index and the root objects it owns.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  // Defined in Scene.cpp, where GameObject is a complete type, as unique_ptr needs to delete the
  // roots.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t rootCount() const { return roots_.size(); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> RemoveRoot(GameObject* object);

  std::string name_;
  int buildIndex_;
  // True from construction; SceneManager clears it before it announces the unload.
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
