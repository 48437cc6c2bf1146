// One battle frame with both fighters fighting: the shipped battle scene, headless, the player's
// fighter flown by the autopilot and the bot by its brain. Damage is switched off after the
// opening so the fight never ends while the benchmark runs. Run: build/default/bench/battle_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "battle/InGameManager.h"
#include "bot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "fighters/PlayerControl.h"
#include "flow/GameBoot.h"

namespace {

constexpr float kDt = game_boot::kFixedDt;

struct BattleWorld {
  engine::Engine engine;
  engine::TouchControls controls;
  engine::ProgrammableSource* source = nullptr;
  std::unique_ptr<Autopilot> pilot;
  PlayerControl* player = nullptr;

  BattleWorld() {
    engine::Log::SetQuietInfo(true);
    engine::Random::InitState(11);
    if (std::string error; !game_boot::PrepareContent(VALDROME_CONTENT_DIR, &error)) {
      engine::Log::Error("battle_bench: {}", error);
      std::abort();
    }
    game_boot::RegisterControls(controls);
    source = &controls.AddSource<engine::ProgrammableSource>();
    engine::TouchControls::SetCurrent(&controls);
    engine.onPumpInput.Subscribe([this] { controls.Update(); }, this);

    MatchOptions match;
    match.ai = 3;
    std::string error;
    if (!game_boot::BootBattle(engine, match, game_boot::Sheets::BakeAll, error)) {
      engine::Log::Error("battle_bench: {}", error);
      std::abort();
    }
    pilot = std::make_unique<Autopilot>(*source, 3);

    // Through the opening and well into the fight.
    for (int i = 0; i < 60 * 8; ++i)
      Frame();
    InGameManager* m = InGameManager::I();
    player = static_cast<PlayerControl*>(m->playerP1);
    if (m->playerP1 != nullptr) m->playerP1->_trainingMode = true;
    if (m->npcP2 != nullptr) m->npcP2->_trainingMode = true;
    for (int i = 0; i < 60 * 4; ++i)
      Frame();
  }
  ~BattleWorld() {
    engine::TouchControls::SetCurrent(nullptr);
    game_boot::ForgetGameWide();
  }

  void Frame() {
    InGameManager* manager = InGameManager::Existing();
    if (pilot && manager != nullptr) pilot->Drive(static_cast<PlayerControl*>(manager->playerP1));
    engine.Tick(kDt);
  }
};

void BM_BattleFrame(benchmark::State& state) {
  BattleWorld world;
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.Frame();
    ++frames;
  }
  const std::uint64_t allocs = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
  state.counters["player_state"] =
      world.player != nullptr ? static_cast<double>(world.player->currentStateID()) : -1;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
