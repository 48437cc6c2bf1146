/*
 * Folds four conditions (own flag, Awake done, object active in the hierarchy, not dying) into one
 * live state and fires OnEnable or OnDisable only when that state flips. SetEnabled and hierarchy
 * changes both lead to RefreshLive, which also keeps the engine's update list in step. Coroutines
 * follow the hierarchy instead: SetEnabled(false) by itself stops none of them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshLive();
}

void Behaviour::RefreshLive() {
  GameObject* go = gameObject();
  const bool want = enabled_ && awoken() && go != nullptr && go->activeInHierarchy() && !dying();
  if (want == live_) return;
  // Stored before the callbacks, so a SetEnabled(false) made inside OnEnable finds live_ true and
  // goes through OnDisable.
  live_ = want;
  Engine* engine = Engine::Current();
  if (live_) {
    if (engine != nullptr && frameCallbacks_) engine->behaviours().Add(this);
    OnEnable();
  } else {
    if (engine != nullptr) engine->behaviours().Remove(this);
    OnDisable();
  }
}

void Behaviour::OnHierarchyActiveChanged(bool active) {
  if (!active) {
    if (Engine* engine = Engine::Current()) engine->coroutines().StopAll(this);
  }
  RefreshLive();
}

void Behaviour::RunDestroy() {
  // Comes before the base call, which can free this behaviour.
  if (Engine* engine = Engine::Current()) engine->coroutines().StopAll(this);
  Component::RunDestroy();
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  GameObject* go = gameObject();
  if (go == nullptr || !go->activeInHierarchy() || IsDestroyRequested()) {
    Log::Warning("StartCoroutine on '{}' ignored: the object is inactive or destroyed",
                 go != nullptr ? go->name() : std::string("?"));
    return {};
  }
  Engine* engine = Engine::Current();
  if (engine == nullptr) return {};
  return engine->coroutines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
  if (Engine* engine = Engine::Current()) engine->coroutines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
  if (Engine* engine = Engine::Current()) engine->coroutines().StopAll(this);
}

}  // namespace engine
