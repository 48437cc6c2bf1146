// Physics query benchmarks (goal: ≤ 5 µs per query among 50 colliders).
// Run: build/default/bench/physics_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace {

using namespace engine;

// 50 fighter-sized boxes spread over a stage, on a few layers, some turned.
struct Stage {
  Engine engine;
  std::vector<BoxCollider2D*> boxes;
  Stage() {
    for (int i = 0; i < 50; ++i) {
      GameObject* go = GameObject::Create("box");
      // Layers 8 to 13 in turn, which leaves 8 or 9 boxes on each.
      go->SetLayer(8 + i % 6);
      // x runs from -700 to 672 in steps of 28, and y cycles through 0, 60, 120, 180 and 240.
      go->transform()->SetLocalPosition(Vector3(-700.0f + 28.0f * static_cast<float>(i), (i % 5) * 60.0f, 0));
      go->transform()->SetLocalEulerZ(i % 3 == 0 ? 30.0f : 0.0f);
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize(Vector2(40, 100));
      boxes.push_back(box);
    }
    // Done here so that the first measured query does not also pay for syncing 50 new boxes.
    Physics2D::SyncTransforms();
  }
};

void Report(benchmark::State& state, std::uint64_t allocationsBefore, std::int64_t queries) {
  // The counter is read before state.counters is touched, since adding an entry there can allocate
  // too.
  const auto allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
  state.counters["allocs_per_query"] =
      benchmark::Counter(allocations / static_cast<double>(queries > 0 ? queries : 1));
}

void BM_Raycast(benchmark::State& state) {
  Stage stage;
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t n = 0;
  for (auto _ : state) {
    // The mask admits layers 10 and 11, which hold 16 of the 50 boxes. The ray runs from x = -800
    // to 800, past both ends of the row.
    RaycastHit2D hit =
        Physics2D::Raycast({-800, 30}, {1, 0}, 1600, LayerMask::FromLayer(10) | LayerMask::FromLayer(11));
    benchmark::DoNotOptimize(hit);
    ++n;
  }
  Report(state, before, n);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_OverlapBoxAll(benchmark::State& state) {
  Stage stage;
  std::vector<BoxCollider2D*> out;
  // Room for more than all 50 boxes, reserved before the count starts, so the results never make
  // the vector grow.
  out.reserve(64);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics2D::OverlapBoxAll({0, 60}, {200, 120}, 15, out));
    ++n;
  }
  Report(state, before, n);
}
BENCHMARK(BM_OverlapBoxAll)->Unit(benchmark::kMicrosecond);

void BM_BoxCast(benchmark::State& state) {
  Stage stage;
  std::int64_t n = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    // The sweep loses 0.2 in y for each unit of x, so it ends near y = 80 after starting at 200.
    RaycastHit2D hit = Physics2D::BoxCast({-760, 200}, {40, 100}, 0, {1, -0.2f}, 600);
    benchmark::DoNotOptimize(hit);
    ++n;
  }
  Report(state, before, n);
}
BENCHMARK(BM_BoxCast)->Unit(benchmark::kMicrosecond);

// A frame's worth of movement (10 boxes moved) before the query: includes the sync.
void BM_RaycastAfterMoves(benchmark::State& state) {
  Stage stage;
  float x = 0;
  for (auto _ : state) {
    // x climbs to 101 and then drops to 0, so the boxes get a new position in every iteration and
    // the sync always has work to do.
    x = x > 100 ? 0 : x + 1;
    for (int i = 0; i < 10; ++i) {
      // This also sets y to 0, so from the first iteration on these ten boxes lie in one line
      // instead of the staggered rows.
      stage.boxes[static_cast<std::size_t>(i)]->transform()->SetLocalPosition(
          Vector3(-700.0f + x + 28.0f * i, 0, 0));
    }
    RaycastHit2D hit = Physics2D::Raycast({-800, 30}, {1, 0}, 1600);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastAfterMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
