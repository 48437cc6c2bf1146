// The heaviest battle frame we can set up, drawn by the software renderer at 1280x720: both
// fighters' ultimate beams locked in a struggle (their auras, the clash, the beams' pieces), the
// power bar sweeping on the HUD above the panels and the touch controls. The struggle waits for a
// tap that never comes, so every measured frame is the same kind of frame. The time is the whole
// frame (the battle's logic is a few hundredths of it, see battle_bench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>

#include "Platform.h"
#include "battle/InGameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattleTrace.h"
#include "flow/GameBoot.h"

namespace {

constexpr float kDt = game_boot::kFixedDt;

struct StruggleScene {
  Platform platform{PlatformOptions{PlatformMode::Offscreen, VALDROME_CONTENT_DIR}};
  engine::Engine engine;
  bool locked = false;

  StruggleScene() {
    engine::Log::SetQuietInfo(true);
    engine::Random::InitState(3);
    std::string error;
    if (!game_boot::PrepareContent(VALDROME_CONTENT_DIR, &error) || !platform.Open(error)) {
      engine::Log::Error("render_bench: {}", error);
      std::abort();
    }
    platform.Attach(engine);
    game_boot::PrepareEngine(engine, game_boot::Sheets::OnDemand);
    MatchOptions match;
    match.ai = 0;
    if (!game_boot::LoadGameData(engine, match, error)) {
      engine::Log::Error("render_bench: {}", error);
      std::abort();
    }
    game_boot::EnterBattle(engine, match);
    InGameManager* m = nullptr;
    for (int i = 0; i < 60 * 10 && (m == nullptr || !m->fightStarted()); ++i) {
      engine.Tick(kDt);
      m = InGameManager::Existing();
    }
    if (m == nullptr || m->playerP1 == nullptr || m->npcP2 == nullptr) {
      engine::Log::Error("render_bench: the battle did not open");
      std::abort();
    }
    // Face to face in mid-air with full bars. The player fires first; each caster freezes the
    // battle while it charges, so the bot answers once the player's beam is out.
    bool playerBeamOut = false;
    BattleTrace::SetSink([this, &playerBeamOut](const engine::Json& record) {
      if (record.value("event", "") != "skill") return;
      const std::string what = record.value("what", "");
      if (what == "launched" && record.value("fighter", "").rfind("Player_", 0) == 0) playerBeamOut = true;
      if (what == "struggle") locked = true;
    });
    BaseCharacter* fighters[2] = {m->playerP1, m->npcP2};
    for (int side = 0; side < 2; ++side) {
      BaseCharacter* f = fighters[side];
      f->_trainingMode = true;
      f->transform()->SetPosition({side == 0 ? -300.0f : 300.0f, 260.0f, 0});
      f->UpdateFacingEnemy();
      f->SetKI(f->maxKI);
    }
    m->playerP1->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    for (int i = 0; i < 60 * 4 && !playerBeamOut; ++i)
      engine.Tick(kDt);
    m->npcP2->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    for (int i = 0; i < 60 * 6 && !locked; ++i)
      engine.Tick(kDt);
    // Into the struggle's steady look: the bar sweeping, the clash flickering.
    for (int i = 0; i < 30; ++i)
      engine.Tick(kDt);
  }
  ~StruggleScene() {
    BattleTrace::SetSink(nullptr);
    game_boot::ForgetGameWide();
  }
};

void BM_BattleStruggleFrame(benchmark::State& state) {
  StruggleScene scene;
  if (!scene.locked) {
    state.SkipWithError("the two beams did not lock into a struggle");
    return;
  }
  for (auto _ : state)
    scene.engine.Tick(kDt);
}
BENCHMARK(BM_BattleStruggleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same frame, its CPU time counting every raster thread. best_ms is the fastest run of ten
// frames in a row, per frame: on a shared machine it moves far less than the mean.
void BM_BattleStruggleFrameAllThreads(benchmark::State& state) {
  StruggleScene scene;
  if (!scene.locked) {
    state.SkipWithError("the two beams did not lock into a struggle");
    return;
  }
  using Clock = std::chrono::steady_clock;
  constexpr int kBatch = 10;
  double best = std::numeric_limits<double>::infinity();
  int inBatch = 0;
  Clock::time_point batchStart = Clock::now();
  for (auto _ : state) {
    scene.engine.Tick(kDt);
    if (++inBatch == kBatch) {
      const Clock::time_point now = Clock::now();
      best = std::min(best, std::chrono::duration<double, std::milli>(now - batchStart).count() / kBatch);
      batchStart = now;
      inBatch = 0;
    }
  }
  state.counters["best_ms"] = best;
}
BENCHMARK(BM_BattleStruggleFrameAllThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(2.0);

}  // namespace

// Pictures of the measured frames, so a faster rasteriser can be checked against an older binary
// byte for byte: `prefix`0.png and on, a few ticks apart (the clash flickers, particles move).
bool SaveStruggleFrames(const std::string& prefix, int count) {
  StruggleScene scene;
  if (!scene.locked) {
    engine::Log::Error("render_bench: the two beams did not lock into a struggle");
    return false;
  }
  constexpr int kTicksApart = 7;
  for (int frame = 0; frame < count; ++frame) {
    for (int tick = 0; tick < kTicksApart; ++tick)
      scene.engine.Tick(kDt);
    const std::filesystem::path file = prefix + std::to_string(frame) + ".png";
    if (!scene.platform.SavePng(file)) {
      engine::Log::Error("render_bench: could not write {}", file.string());
      return false;
    }
  }
  return true;
}
