#pragma once
// Named pools of reusable objects. A SpawnPool on an object named "XPool" registers as "X".

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class SpawnPool;

class PoolManager {
 public:
  // The pools of the running engine.
  static PoolManager& Pools();

  SpawnPool* Get(std::string_view name) const;
  bool ContainsKey(std::string_view name) const { return Get(name) != nullptr; }
  // Creates an object "<name>Pool" with a SpawnPool at the scene root (or returns the existing pool).
  SpawnPool* Create(const std::string& name);

  void Add(SpawnPool* pool);
  void Remove(SpawnPool* pool);
  void Clear() { pools_.clear(); }

  // "XPool" → "X"; other names unchanged.
  static std::string PoolNameFor(std::string_view objectName);

 private:
  std::map<std::string, Ref<SpawnPool>, std::less<>> pools_;
};

}  // namespace engine
