#pragma once
// The frame loop. One Engine runs at a time (Engine::Current); it owns the scenes, the update
// lists, the coroutines, the tweens, the pools and the resource cache.
//
// Tick(dt) runs one frame in this order: pump input → fixed steps (50 Hz accumulator) →
// Update (in the order behaviours became enabled) → coroutines → tweens → LateUpdate →
// render → destroy what was destroyed this frame → pending scene loads.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/BehaviourList.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/CoroutineScheduler.h"

namespace engine {

class SceneManager;
class TweenManager;
class PoolManager;
class ResourceCache;
class Component;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine, or null.
  static Engine* Current();
  // Distinct for every engine made in this process (an address may be reused, this is not).
  std::uint64_t serial() const { return serial_; }

  // One frame of `dt` real seconds (game time advances by dt × timeScale).
  void Tick(float dt);
  bool inFrame() const { return inFrame_; }

  SceneManager& scenes() { return *scenes_; }
  CoroutineScheduler& coroutines() { return coroutines_; }
  BehaviourList& behaviours() { return behaviours_; }
  TweenManager& tweens() { return *tweens_; }
  PoolManager& pools() { return *pools_; }
  ResourceCache& resources() { return *resources_; }

  // Hooks for the layers above: the input pump at the start of the frame, the renderer after
  // LateUpdate. Subscribed by the platform backend or by tests.
  Event<> onPumpInput;
  Event<> onRender;
  // After the destroy pass, once per frame (debug overlays, tracing).
  Event<> onEndOfFrame;

  // Destroy bookkeeping (Object::Destroy forwards here).
  void RequestDestroy(Object* object, float delaySeconds);
  void ProcessDestroyQueue();

  // Components created while a batch is open wake up together when the outermost batch closes:
  // Awake for all in creation order (top-down), then OnEnable for the live ones.
  void OpenBatch() { ++batchDepth_; }
  void CloseBatch();
  bool batching() const { return batchDepth_ > 0; }
  void QueueAwake(Component* component);

 private:
  struct DelayedDestroy {
    Ref<Object> target;
    double time;
  };

  BehaviourList behaviours_;
  CoroutineScheduler coroutines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PoolManager> pools_;
  std::unique_ptr<ResourceCache> resources_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> destroyWork_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Ref<Component>> awakeQueue_;
  double fixedAccumulator_ = 0;
  int batchDepth_ = 0;
  bool inFrame_ = false;
  Engine* previous_ = nullptr;
  std::uint64_t serial_ = 0;
};

// Opens a batch for the lifetime of the scope.
class LifecycleBatch {
 public:
  LifecycleBatch();
  ~LifecycleBatch();
  LifecycleBatch(const LifecycleBatch&) = delete;
  LifecycleBatch& operator=(const LifecycleBatch&) = delete;
};

}  // namespace engine
