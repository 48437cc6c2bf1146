#pragma once
// A pool of instances of registered prefabs. Spawning reuses a despawned instance and grows
// when all are in use; despawned instances are deactivated and parked under the pool.
// Components of an instance that implement PoolListener hear OnSpawned / OnDespawned.

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Prefab.h"

namespace engine {

class SpawnPool;

class PoolListener {
 public:
  virtual ~PoolListener() = default;
  // After the instance was placed and activated.
  virtual void OnSpawned(SpawnPool& /*pool*/) {}
  // Before the instance is deactivated and parked.
  virtual void OnDespawned(SpawnPool& /*pool*/) {}
};

class SpawnPool : public Behaviour {
 public:
  const std::string& poolName() const { return poolName_; }

  // Makes `preloadAmount` inactive instances ready. A second registration of the same prefab
  // (same pointer or same name) changes nothing.
  void RegisterPrefab(const Prefab* prefab, int preloadAmount);
  // Makes sure at least `amount` instances of the prefab exist (registering it when new), so a
  // moment that shows many at once finds them made in advance.
  void Preload(const Prefab* prefab, int amount);
  bool HasPrefab(std::string_view prefabName) const;

  // Takes an instance (reused or new), places it and activates it. Returns its transform, or null
  // when the prefab cannot be instantiated. With parent null the instance stays under the pool.
  Transform* Spawn(const Prefab* prefab);
  Transform* Spawn(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr);
  Transform* Spawn(std::string_view prefabName);
  Transform* Spawn(std::string_view prefabName, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr);

  // Returns the instance to the pool now, or after `seconds` of game time.
  void Despawn(Transform* instance);
  void Despawn(Transform* instance, float seconds);
  void DespawnAll();
  bool IsSpawned(const Transform* instance) const;
  int SpawnedCount() const;
  int InstanceCount() const;

  // Prefabs (resource path, preload amount) registered when the pool wakes up; set from content.
  std::vector<std::pair<std::string, int>> initialPrefabs;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Instance {
    Ref<Transform> transform;
    bool spawned = false;
    std::uint32_t spawnId = 0;  // bumped on every spawn; stale delayed despawns check it
  };
  struct PrefabPool {
    const Prefab* prefab;
    std::vector<Instance> instances;
  };
  struct DelayedDespawn {
    Ref<Transform> transform;
    std::uint32_t spawnId;
    double time;
  };
  PrefabPool* FindPool(const Prefab* prefab);
  PrefabPool* FindPool(std::string_view name);
  Instance* FindInstance(const Transform* t);
  const Instance* FindInstance(const Transform* t) const;
  Transform* MakeInstance(PrefabPool& pool);
  void Notify(Transform* t, bool spawned);
  // One component list per nesting level (a listener may spawn in turn); a deque keeps the outer
  // lists in place while an inner one is added.
  std::deque<std::vector<Component*>> notifyScratch_;
  std::size_t notifyDepth_ = 0;
  // Levels made in advance: a listener's own spawn nests once.
  static constexpr std::size_t kPreparedNotifyDepth = 2;
  // Most components in one instance (its children included).
  std::size_t widestInstance_ = 0;
  // Where each instance sits in pools_, so lookups by transform need no search.
  struct Slot {
    std::uint32_t pool;
    std::uint32_t index;
  };
  std::unordered_map<const Transform*, Slot> slots_;

  std::string poolName_;
  std::vector<PrefabPool> pools_;
  std::vector<DelayedDespawn> delayed_;
};

}  // namespace engine
