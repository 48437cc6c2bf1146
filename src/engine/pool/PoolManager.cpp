/*
 * Keeps a name-to-SpawnPool map that the pools fill themselves: Create only builds the object, and
 * the pool's own Awake and OnDestroy call Add and Remove.
 */
#include "engine/pool/PoolManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/pool/SpawnPool.h"

namespace engine {

PoolManager& PoolManager::Pools() { return Engine::Current()->pools(); }

std::string PoolManager::PoolNameFor(std::string_view objectName) {
  constexpr std::string_view suffix = "Pool";
  // Strictly longer, so "EnemyPool" (9 characters) gives "Enemy" while a bare "Pool" (4) keeps its
  // name instead of becoming empty.
  if (objectName.size() > suffix.size() && objectName.substr(objectName.size() - suffix.size()) == suffix) {
    return std::string(objectName.substr(0, objectName.size() - suffix.size()));
  }
  return std::string(objectName);
}

SpawnPool* PoolManager::Get(std::string_view name) const {
  auto it = pools_.find(name);
  return it != pools_.end() ? it->second.Get() : nullptr;
}

SpawnPool* PoolManager::Create(const std::string& name) {
  if (SpawnPool* existing = Get(name)) return existing;
  GameObject* go = GameObject::Create(name + "Pool");
  if (go == nullptr) return nullptr;
  return go->AddComponent<SpawnPool>();
}

void PoolManager::Add(SpawnPool* pool) { pools_[pool->poolName()] = Ref<SpawnPool>(pool); }

void PoolManager::Remove(SpawnPool* pool) {
  auto it = pools_.find(pool->poolName());
  // Add overwrites, so a later pool may hold this name by now; its entry must survive the older
  // pool's removal.
  if (it != pools_.end() && (it->second.Get() == pool || it->second.Get() == nullptr)) pools_.erase(it);
}

}  // namespace engine
