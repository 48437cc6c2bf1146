/*
 * Registers the engine's component types by name, handling SpawnPool here and leaving the others
 * to each subsystem's own function.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics2d/PhysicsComponents.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIComponents.h"

namespace engine {

namespace {
void LoadSpawnPool(SpawnPool& pool, FieldReader& fields) {
  // Read as raw JSON so each entry is checked by hand and an error can name it, such as
  // "prefabs/2/prefab". A missing key leaves the pool's list unchanged.
  Json prefabs = Json::array();
  if (!fields.Read("prefabs", prefabs)) return;
  if (!prefabs.is_array()) throw fields.Error("prefabs", "expected an array of {\"prefab\", \"preload\"}");
  for (std::size_t i = 0; i < prefabs.size(); ++i) {
    const Json& entry = prefabs[i];
    if (!entry.is_object() || !entry.contains("prefab") || !entry["prefab"].is_string()) {
      throw fields.Error("prefabs/" + std::to_string(i) + "/prefab", "expected a prefab resource path");
    }
    // Without "preload" the count is 0.
    pool.initialPrefabs.emplace_back(entry["prefab"].get<std::string>(), entry.value("preload", 0));
  }
}
}  // namespace

void RegisterEngineComponents() {
  ComponentRegistry& r = ComponentRegistry::I();
  r.Register<SpawnPool>("SpawnPool", LoadSpawnPool);
  RegisterAnimationComponents();
  RegisterPhysicsComponents();
  RegisterUIComponents();
  RegisterRenderComponents();
  RegisterAudioComponents();
}

}  // namespace engine
