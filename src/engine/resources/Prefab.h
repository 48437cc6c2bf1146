#pragma once
// A prefab: an object tree described in JSON, instantiated into the scene on demand.
//
//   { "name": "Fighter", "tag": "Player", "layer": 8, "active": true,
//     "transform": { "position": [x, y, z], "rotation": zDegrees | [x, y, z], "scale": s | [x, y] | [x, y, z] },
//     "components": [ { "type": "SpawnPool", ...fields } ],
//     "children": [ ...objects..., { "prefab": "FX/Spark", "name": "...", "transform": {...} } ] }

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Json.h"

namespace engine {

class Prefab {
 public:
  // Checks the structure (known keys, known component types) so mistakes surface at load.
  static std::unique_ptr<Prefab> FromResource(const Json& json, const std::string& file);
  static std::unique_ptr<Prefab> FromJson(Json json, std::string file);

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const Json& json() const { return json_; }

 private:
  std::string name_;
  std::string file_;
  Json json_;
};

// Builds the prefab's objects under `parent` (scene root when null). Awake runs for every new
// component (inactive objects included), then OnEnable for the live ones. Objects inactive in
// the prefab stay inactive. Bad content: logs the error (file and JSON path) and returns null.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
// Like Instantiate, with the new root inactive before anything wakes up (pools preload this way:
// Awake runs, OnEnable does not).
GameObject* InstantiateInactive(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Loads "Scenes/<name>" style scene files: { "objects": [ objects or {"prefab": path, overrides} ] }.
namespace SceneFile {
// A builder for SceneManager::Register that fills the scene from the given resource.
std::function<void(class Scene&)> Builder(std::string resourcePath);
}

}  // namespace engine
