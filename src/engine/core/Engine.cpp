/*
 * Drives the frame and decides when objects wake up and die. Tick advances the clock, then runs
 * the update lists, coroutines and tweens in a fixed order. Undelayed destroy requests made during
 * a frame are queued until rendering is over; outside a frame they run at once. An open batch
 * holds back Awake and OnEnable until the outermost one closes. Engines stack: each puts its
 * predecessor back as current when it goes, so they must be destroyed in reverse order of
 * creation.
 */
#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {
Engine*& CurrentSlot() {
  static Engine* current = nullptr;
  return current;
}
// More fixed steps than this in one frame are dropped, so a long stall cannot snowball.
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

Engine::Engine() : previous_(CurrentSlot()) {
  static std::uint64_t engines = 0;
  serial_ = ++engines;
  // Published before the managers are built, so code run by their constructors already finds this
  // engine.
  CurrentSlot() = this;
  Time::State() = Time::TimeState{};
  scenes_ = std::make_unique<SceneManager>();
  tweens_ = std::make_unique<TweenManager>();
  pools_ = std::make_unique<PoolManager>();
  resources_ = std::make_unique<ResourceCache>();
}

Engine::~Engine() {
  // Makes destroy requests from teardown callbacks run at once instead of being queued.
  inFrame_ = false;
  scenes_->UnloadAll();
  ProcessDestroyQueue();
  coroutines_.Clear();
  tweens_->Clear();
  pools_->Clear();
  behaviours_.Clear();
  resources_.reset();
  CurrentSlot() = previous_;
}

Engine* Engine::Current() {
  return CurrentSlot();
}

void Engine::Tick(float dt) {
  if (dt < 0) dt = 0;
  inFrame_ = true;
  Time::TimeState& t = Time::State();
  ++t.frameCount;
  t.unscaledDeltaTime = dt;
  t.deltaTime = dt * t.timeScale;
  t.time += t.deltaTime;
  t.realtime += dt;

  onPumpInput.Invoke();
  behaviours_.StartPass();

  fixedAccumulator_ += t.deltaTime;
  int steps = 0;
  const float frameDelta = t.deltaTime;
  // With a 0.02 s step and an empty accumulator, 0.05 s of game time runs two steps and carries
  // 0.01 s over. The small tolerance keeps rounding from postponing a step that is due.
  while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    if (++steps > kMaxFixedStepsPerFrame) {
      // At that step, 0.2 s runs five steps; the sixth pass drops the remaining backlog.
      fixedAccumulator_ = 0;
      break;
    }
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    behaviours_.FixedUpdatePass();
    coroutines_.ResumeFixed();
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
  }

  behaviours_.UpdatePass();
  coroutines_.ResumeFrame();
  tweens_->Update(t.deltaTime);
  behaviours_.LateUpdatePass();
  onRender.Invoke();
  ProcessDestroyQueue();
  scenes_->ProcessPending();
  onEndOfFrame.Invoke();
  inFrame_ = false;
}

void Engine::RequestDestroy(Object* object, float delaySeconds) {
  if (object == nullptr || object->handle().slot == 0) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back(DelayedDestroy{Ref<Object>(object), Time::timeAsDouble() + delaySeconds});
    return;
  }
  if (!inFrame_) {
    Object::DestroyImmediate(object);
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(Ref<Object>(object));
}

void Engine::ProcessDestroyQueue() {
  if (!delayedDestroys_.empty()) {
    const double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
      if (delayedDestroys_[i].time <= now + 1e-6) {
        Ref<Object> target = delayedDestroys_[i].target;
        delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        if (Object* o = target.Get()) {
          o->destroyRequested_ = true;
          destroyQueue_.push_back(target);
        }
      } else {
        ++i;
      }
    }
  }
  // OnDestroy may destroy more; keep going until the queue is empty.
  for (int round = 0; round < 32 && !destroyQueue_.empty(); ++round) {
    // Swapped so that requests queued by OnDestroy land in the other vector and wait for the next
    // round, leaving this loop's iterators valid.
    destroyWork_.swap(destroyQueue_);
    for (const Ref<Object>& ref : destroyWork_) {
      if (Object* o = ref.Get()) o->RunDestroy();
    }
    destroyWork_.clear();
  }
}

void Engine::QueueAwake(Component* component) {
  awakeQueue_.push_back(Ref<Component>(component));
}

void Engine::CloseBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Ref<Component>> queue;
  // Taken over before any Awake runs, since an Awake may open a batch of its own and fill the
  // queue again.
  queue.swap(awakeQueue_);
  for (const Ref<Component>& ref : queue) {
    if (Component* c = ref.Get()) c->RunAwake();
  }
  for (const Ref<Component>& ref : queue) {
    if (Component* c = ref.Get()) c->OnHierarchyActiveChanged(c->gameObject()->activeInHierarchy());
  }
}

LifecycleBatch::LifecycleBatch() {
  if (Engine* e = Engine::Current()) e->OpenBatch();
}
LifecycleBatch::~LifecycleBatch() {
  if (Engine* e = Engine::Current()) e->CloseBatch();
}

}  // namespace engine
