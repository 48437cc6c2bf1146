/*
 * Keeps one PrefabPool per registered prefab and hands out its instances. Spawn takes the first
 * free live instance or has MakeInstance add one, then places, activates and notifies; Despawn
 * notifies first and then deactivates and parks. Delayed despawns wait in a list that Update
 * drains, with spawnId telling one use of an instance from the next. Entries in pools_ and in each
 * instance list are added but not erased, so the index pairs in slots_ stay valid when the vectors
 * reallocate, while pointers into them do not.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/resources/Resources.h"

namespace engine {

void SpawnPool::Awake() {
  // The name must be set before Add, which uses it as the map key.
  poolName_ = PoolManager::PoolNameFor(gameObject()->name());
  PoolManager::Pools().Add(this);
  for (const auto& [path, amount] : initialPrefabs) {
    const Prefab* prefab = Resources::Load<Prefab>(path);
    if (prefab == nullptr) {
      Log::Error("SpawnPool '{}': prefab '{}' not loaded", poolName_, path);
      continue;
    }
    RegisterPrefab(prefab, amount);
  }
}

void SpawnPool::OnDestroy() {
  // Pools() dereferences the current engine, which may already be gone during teardown.
  if (Engine::Current() != nullptr) PoolManager::Pools().Remove(this);
}

// A pointer match in any pool wins over a name match. The fallback means a second prefab object
// with a registered name shares the first one's pool, and gets instances of the first.
SpawnPool::PrefabPool* SpawnPool::FindPool(const Prefab* prefab) {
  for (PrefabPool& p : pools_) {
    if (p.prefab == prefab) return &p;
  }
  return prefab != nullptr ? FindPool(prefab->name()) : nullptr;
}

SpawnPool::PrefabPool* SpawnPool::FindPool(std::string_view name) {
  for (PrefabPool& p : pools_) {
    if (p.prefab->name() == name) return &p;
  }
  return nullptr;
}

bool SpawnPool::HasPrefab(std::string_view prefabName) const {
  // The search changes nothing; the cast only lets a const method share it.
  return const_cast<SpawnPool*>(this)->FindPool(prefabName) != nullptr;
}

void SpawnPool::RegisterPrefab(const Prefab* prefab, int preloadAmount) {
  if (prefab == nullptr) {
    Log::Error("SpawnPool '{}': RegisterPrefab without a prefab", poolName_);
    return;
  }
  if (FindPool(prefab) != nullptr) return;
  pools_.push_back(PrefabPool{prefab, {}});
  PrefabPool& pool = pools_.back();
  for (int i = 0; i < preloadAmount; ++i) {
    // Stops at the first failure; the prefab stays registered with the instances made so far.
    if (MakeInstance(pool) == nullptr) break;
  }
}

void SpawnPool::Preload(const Prefab* prefab, int amount) {
  RegisterPrefab(prefab, 0);
  PrefabPool* pool = FindPool(prefab);
  if (pool == nullptr) return;
  // The amount is a total, not an addition: with 3 instances present and an amount of 5, two are
  // made. Instances in use count too.
  while (static_cast<int>(pool->instances.size()) < amount) {
    if (MakeInstance(*pool) == nullptr) break;
  }
}

namespace {
// Counts the object's own components plus those of its whole subtree: a root with 3 and two leaf
// children with 2 each gives 7.
std::size_t ComponentsBelow(const GameObject& go) {
  std::size_t n = go.components().size();
  for (const auto& child : go.children())
    n += ComponentsBelow(*child);
  return n;
}
}  // namespace

// Adds one unspawned instance under the pool, or returns null with the pool unchanged when
// instantiation fails.
Transform* SpawnPool::MakeInstance(PrefabPool& pool) {
  GameObject* go = InstantiateInactive(pool.prefab, transform());
  if (go == nullptr) return nullptr;
  pool.instances.push_back(Instance{Ref<Transform>(go->transform()), false, 0});
  // The subtraction needs `pool` to be an element of pools_ itself, not a copy. The first instance
  // of the third prefab gets {2, 0}. Assigning also replaces an old slot left by a destroyed
  // transform at the same address.
  slots_[go->transform()] = Slot{static_cast<std::uint32_t>(&pool - pools_.data()),
                                 static_cast<std::uint32_t>(pool.instances.size() - 1)};
  // The notify lists and the delayed despawns are sized with the instances, so spawning and
  // returning them in a fight does not grow them.
  widestInstance_ = std::max(widestInstance_, ComponentsBelow(*go));
  while (notifyScratch_.size() < kPreparedNotifyDepth)
    notifyScratch_.emplace_back();
  // The lists below notifyDepth_ belong to notifies under way (one spawned this); they stay put.
  for (std::size_t level = notifyDepth_; level < notifyScratch_.size(); ++level)
    notifyScratch_[level].reserve(widestInstance_);
  delayed_.reserve(slots_.size());
  return go->transform();
}

void SpawnPool::Notify(Transform* t, bool spawned) {
  if (notifyScratch_.size() <= notifyDepth_) notifyScratch_.emplace_back().reserve(widestInstance_);
  std::vector<Component*>& comps = notifyScratch_[notifyDepth_];
  comps.clear();
  // Raised before any listener runs, so a notify started from a callback fills the next list and
  // leaves the one being walked here alone.
  ++notifyDepth_;
  t->gameObject()->GetComponentsInChildren<Component>(comps, true);
  for (Component* c : comps) {
    if (auto* listener = dynamic_cast<PoolListener*>(c)) {
      if (spawned) {
        listener->OnSpawned(*this);
      } else {
        listener->OnDespawned(*this);
      }
    }
  }
  --notifyDepth_;
}

Transform* SpawnPool::Spawn(const Prefab* prefab) {
  return Spawn(prefab, Vector3(0), Quaternion(1, 0, 0, 0), nullptr);
}

Transform* SpawnPool::Spawn(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
  if (prefab == nullptr) {
    Log::Error("SpawnPool '{}': Spawn without a prefab", poolName_);
    return nullptr;
  }
  PrefabPool* pool = FindPool(prefab);
  if (pool == nullptr) {  // spawning an unregistered prefab registers it
    RegisterPrefab(prefab, 0);
    // Registering a non-null prefab always adds an entry, even if no instance can be made, so this
    // lookup cannot miss.
    pool = FindPool(prefab);
  }
  Instance* chosen = nullptr;
  for (Instance& inst : pool->instances) {
    // A destroyed instance keeps its entry with a null transform, so being unspawned is not enough
    // to be reusable.
    if (!inst.spawned && inst.transform.Get() != nullptr) {
      chosen = &inst;
      break;
    }
  }
  if (chosen == nullptr) {
    if (MakeInstance(*pool) == nullptr) return nullptr;
    chosen = &pool->instances.back();
  }
  Transform* t = chosen->transform.Get();
  chosen->spawned = true;
  // Marks a new use of the instance. A delayed despawn queued during use 1 is ignored if the
  // instance was returned early and is now in use 2.
  ++chosen->spawnId;
  t->SetParent(parent != nullptr ? parent : transform(), false);
  t->SetPosition(position);
  t->SetRotation(rotation);
  t->gameObject()->SetActive(true);
  // Comes last so that listeners find the instance parented, placed and active.
  Notify(t, true);
  return t;
}

Transform* SpawnPool::Spawn(std::string_view prefabName) {
  return Spawn(prefabName, Vector3(0), Quaternion(1, 0, 0, 0), nullptr);
}

Transform* SpawnPool::Spawn(std::string_view prefabName, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
  // A name alone cannot register anything, so unlike the prefab overload this one fails when the
  // prefab is unknown.
  PrefabPool* pool = FindPool(prefabName);
  if (pool == nullptr) {
    Log::Error("SpawnPool '{}': no prefab named '{}' is registered", poolName_, prefabName);
    return nullptr;
  }
  return Spawn(pool->prefab, position, rotation, parent);
}

SpawnPool::Instance* SpawnPool::FindInstance(const Transform* t) {
  if (t == nullptr) {  // matches the first instance whose object is gone
    for (PrefabPool& p : pools_) {
      for (Instance& inst : p.instances) {
        if (inst.transform.Get() == nullptr) return &inst;
      }
    }
    return nullptr;
  }
  const auto it = slots_.find(t);
  if (it == slots_.end()) return nullptr;
  Instance& inst = pools_[it->second.pool].instances[it->second.index];
  // A destroyed instance's address may since belong to another object.
  return inst.transform.Get() == t ? &inst : nullptr;
}

const SpawnPool::Instance* SpawnPool::FindInstance(const Transform* t) const {
  return const_cast<SpawnPool*>(this)->FindInstance(t);
}

void SpawnPool::Despawn(Transform* instance) {
  if (instance == nullptr) return;
  Instance* inst = FindInstance(instance);
  if (inst == nullptr || !inst->spawned) {
    Log::Warning("SpawnPool '{}': '{}' is not a spawned instance of this pool", poolName_,
                 instance->gameObject()->name());
    return;
  }
  Notify(instance, false);
  inst->spawned = false;
  instance->gameObject()->SetActive(false);
  instance->SetParent(transform(), false);
}

void SpawnPool::Despawn(Transform* instance, float seconds) {
  if (seconds <= 0) {
    Despawn(instance);
    return;
  }
  Instance* inst = FindInstance(instance);
  // Silent, where the immediate overload warns.
  if (inst == nullptr || !inst->spawned) return;
  // Stored as an absolute time: 2.5 seconds requested at 10.0 is due at 12.5. Repeated calls each
  // add an entry; the earliest one due ends the use and the rest are then dropped.
  delayed_.push_back(DelayedDespawn{Ref<Transform>(instance), inst->spawnId, Time::timeAsDouble() + seconds});
}

void SpawnPool::Update() {
  if (delayed_.empty()) return;
  const double now = Time::timeAsDouble();
  for (std::size_t i = 0; i < delayed_.size();) {
    // The small tolerance absorbs rounding: an entry due at 12.5 already runs when the clock reads
    // 12.4999995.
    if (delayed_[i].time > now + 1e-6) {
      ++i;
      continue;
    }
    // Copied and erased before Despawn, because a listener may queue another delayed despawn and
    // reallocate the list. The index stays put since the next entry moves into its place.
    DelayedDespawn d = delayed_[i];
    delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
    Transform* t = d.transform.Get();
    Instance* inst = t != nullptr ? FindInstance(t) : nullptr;
    if (inst != nullptr && inst->spawned && inst->spawnId == d.spawnId) Despawn(t);
  }
}

// Pending delayed despawns stay queued; Update discards them when due, as the instance is no
// longer spawned or has a newer spawnId.
void SpawnPool::DespawnAll() {
  for (PrefabPool& p : pools_) {
    for (Instance& inst : p.instances) {
      if (inst.spawned && inst.transform.Get() != nullptr) Despawn(inst.transform.Get());
    }
  }
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
  const Instance* inst = FindInstance(instance);
  return inst != nullptr && inst->spawned;
}

int SpawnPool::SpawnedCount() const {
  int n = 0;
  for (const PrefabPool& p : pools_) {
    // An object destroyed while in use can leave its flag set, so the transform is checked as
    // well.
    for (const Instance& inst : p.instances)
      n += inst.spawned && inst.transform.Get() != nullptr ? 1 : 0;
  }
  return n;
}

int SpawnPool::InstanceCount() const {
  int n = 0;
  for (const PrefabPool& p : pools_) {
    for (const Instance& inst : p.instances)
      n += inst.transform.Get() != nullptr ? 1 : 0;
  }
  return n;
}

}  // namespace engine
