// Engine frame-loop benchmarks. Run: build/default/bench/engine_bench
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"

namespace {

using namespace engine;

class EmptyBehaviour : public Behaviour {};

class Looper : public Behaviour {
 public:
  int resumes = 0;
  // Suspends once per pass, so a tick that resumes it pays for one resume and one new wait.
  Coroutine Loop() {
    for (;;) {
      ++resumes;
      co_await NextFrame();
    }
  }
  Coroutine Timed() {
    // A wait of 0.05 s is about three ticks of 1/60 s, so these coroutines mostly sit waiting
    // while Loop asks for the next frame each time.
    for (;;) co_await WaitForSeconds(0.05f);
  }
};

struct TickWorld {
  Engine engine;
  TickWorld(int behaviours, int coroutines) {
    for (int i = 0; i < behaviours; ++i) GameObject::Create("b")->AddComponent<EmptyBehaviour>();
    for (int i = 0; i < coroutines; ++i) {
      auto* l = GameObject::Create("c")->AddComponent<Looper>();
      // Even indices run Loop and odd ones Timed, so 100 coroutines split into 50 of each kind.
      l->StartCoroutine(i % 2 == 0 ? l->Loop() : l->Timed());
    }
    for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60.0f);  // reach the steady state
  }
};

void BM_EngineTick(benchmark::State& state) {
  TickWorld world(1000, 100);
  // Taken after the world is built, so setup and the ten warm-up ticks stay out of the count.
  std::uint64_t before = bench::AllocationCount();
  std::int64_t ticks = 0;
  for (auto _ : state) {
    world.engine.Tick(1.0f / 60.0f);
    ++ticks;
  }
  std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_tick"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(ticks > 0 ? ticks : 1));
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
