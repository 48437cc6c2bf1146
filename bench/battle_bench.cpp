// One battle frame with both fighters fighting: the shipped battle scene, headless, the player's
// fighter flown by the autopilot and the bot by its brain. Damage is switched off after the
// opening so the fight never ends while the benchmark runs. The second case keeps 50 skill
// objects of both teams in flight (each returned one is launched again from the pool).
// Run: build/default/bench/battle_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "battle/InGameManager.h"
#include "bot/Autopilot.h"
#include "data/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fighters/LaunchedSkill.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "flow/GameBoot.h"

namespace {

constexpr float kDt = game_boot::kFixedDt;

// The fight's own pool counts (one of most effects, set by the states) leave the pool to grow
// whenever a moment shows more at once, and each growth builds objects mid-frame. The frame is
// measured in its steady state, so the effects are made up front to what a fight can show at
// once, read from the content: a one-shot effect lives its "AutoDestroyFX" time and comes at
// most every kClosestSpawns (a big blast's strikes), and anything a fighter's set or list
// names n times may be out n times for each fighter at once (both charging, both firing).
constexpr float kClosestSpawns = 0.15f;

float OneShotLife(const engine::Json& object) {
  if (const auto components = object.find("components"); components != object.end()) {
    for (const engine::Json& c : *components) {
      if (c.value("type", std::string()) == "AutoDestroyFX") return c.value("lifeTime", 1.0f);
    }
  }
  if (const auto children = object.find("children"); children != object.end()) {
    for (const engine::Json& child : *children) {
      if (const float life = OneShotLife(child); life > 0) return life;
    }
  }
  return 0;
}

void PreloadWhatAFightShows(BaseCharacter* const (&fighters)[2]) {
  std::map<std::string, int> need;
  for (BaseCharacter* fighter : fighters) {
    const CharacterInfo* form = fighter != nullptr ? fighter->levelPowerInfo : nullptr;
    if (form == nullptr) continue;
    std::map<std::string, int> own;
    const EffectNormalData& set = form->effectData;
    for (const FighterEffectItem* item :
         {&set.auraPrefab, &set.auraBackPrefab, &set.tranformAuraPrefab, &set.chargeKiGround1Prefab,
          &set.chargeKiGround2Prefab, &set.jumpFXPrefab, &set.smokeFXPrefab, &set.moveFXPrefab,
          &set.groundSmash, &set.blockFxPrefab})
      ++own[item->prefab];
    for (const HitData& hit : form->hitDataList)
      own[hit.hitFx] = 1;
    ++own[form->normalMoveData.projectile.prefab];
    ++own[form->normalMoveData.particleFx.prefab];
    // A special's blasts may still fly when the next special is fired.
    for (const Projectile& p : form->specialSkillData.projectile)
      own[p.prefab] += 2;
    for (const ParticleEffect& e : form->specialSkillData.prepareFx)
      ++own[e.prefab];
    for (const ParticleEffect& e : form->ultimateMoveData.prepareFx)
      ++own[e.prefab];
    ++own[form->ultimateMoveData.projectile.prefab];
    for (const ParticleEffect& e : form->counterStateData.particleFx)
      ++own[e.prefab];
    for (const auto& [prefab, times] : own) {
      const engine::Prefab* asset =
          prefab.empty() ? nullptr : engine::Resources::Load<engine::Prefab>(prefab);
      if (asset == nullptr) continue;
      const int overlap = static_cast<int>(std::ceil(OneShotLife(asset->json()) / kClosestSpawns));
      need[prefab] += std::max(times, overlap);
    }
  }
  FighterEffectSpam* spam = fighters[0] != nullptr ? fighters[0]->effectSpam.Get() : nullptr;
  if (spam == nullptr) return;
  for (const auto& [prefab, amount] : need)
    spam->PreloadPrefab(prefab, amount);
}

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
    BaseCharacter* const fighters[2] = {m->playerP1, m->npcP2};
    PreloadWhatAFightShows(fighters);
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

// Keeps `kLive` skills of both fighters in flight: the forms' blasts and special projectiles,
// launched from across the stage at the opponent.
class SkillStorm {
 public:
  static constexpr int kLive = 50;

  explicit SkillStorm(BattleWorld& world) : random_(5) {
    InGameManager* m = InGameManager::I();
    owners_[0] = m->playerP1;
    owners_[1] = m->npcP2;
    for (int team = 0; team < 2; ++team) {
      const CharacterInfo* form = owners_[team] != nullptr ? owners_[team]->levelPowerInfo : nullptr;
      if (form == nullptr) continue;
      AddPrefab(team, form->normalMoveData.projectile.prefab);
      for (const Projectile& p : form->specialSkillData.projectile)
        AddPrefab(team, p.prefab);
    }
    live_.resize(kLive);
    // Enough instances for the whole storm and for what its hits leave (the hit effects, the
    // knock-down smash), made in advance as the skill states make theirs at battle start.
    for (int team = 0; team < 2; ++team) {
      FighterEffectSpam* spam = owners_[team]->effectSpam.Get();
      for (const std::string& prefab : prefabs_[team])
        spam->PreloadPrefab(prefab, kLive);
      for (const HitData& hit : owners_[team]->levelPowerInfo->hitDataList)
        spam->PreloadPrefab(hit.hitFx, kLive);
      spam->PreloadPrefab(spam->fxData.groundSmash.prefab, kLive);
    }
    for (int i = 0; i < 120; ++i) {
      TopUp();
      world.Frame();
    }
  }

  // Launches a skill into every slot whose skill has gone back to the pool.
  void TopUp() {
    engine::SpawnPool* pool = engine::PoolManager::Pools().Get(GameConfig::EFFECT_POOL_NAME);
    for (int i = 0; i < kLive; ++i) {
      engine::Transform* t = live_[static_cast<std::size_t>(i)].Get();
      if (t != nullptr && pool->IsSpawned(t)) continue;
      const int team = i % 2;
      BaseCharacter* owner = owners_[team];
      const std::vector<std::string>& prefabs = prefabs_[team];
      if (owner == nullptr || prefabs.empty()) continue;
      const std::string& prefab = prefabs[static_cast<std::size_t>(next_++ % prefabs.size())];
      engine::Transform* skill = owner->effectSpam->SpawnPrefab(prefab);
      if (skill == nullptr) continue;
      const float x = random_.Range(-600.0f, 600.0f);
      const float y = random_.Range(60.0f, 600.0f);
      skill->SetPosition({x, y, 0});
      const engine::Vector3 to = owner->opponent->transform()->position() - skill->position();
      skill->SetEulerZ(std::atan2(to.y, to.x) * 57.29578f);
      if (auto* launched = skill->gameObject()->GetComponent<LaunchedSkill>())
        launched->InitSkill(owner, true);
      live_[static_cast<std::size_t>(i)] = skill;
    }
  }
  int Live() const {
    engine::SpawnPool* pool = engine::PoolManager::Pools().Get(GameConfig::EFFECT_POOL_NAME);
    int n = 0;
    for (const auto& ref : live_)
      n += ref.Get() != nullptr && pool->IsSpawned(ref.Get()) ? 1 : 0;
    return n;
  }

 private:
  void AddPrefab(int team, const std::string& prefab) {
    if (prefab.empty()) return;
    for (const std::string& p : prefabs_[team]) {
      if (p == prefab) return;
    }
    prefabs_[team].push_back(prefab);
  }

  engine::RandomGenerator random_;
  BaseCharacter* owners_[2] = {nullptr, nullptr};
  std::vector<std::string> prefabs_[2];
  std::vector<engine::Ref<engine::Transform>> live_;
  unsigned next_ = 0;
};

// The frame alone is measured: launching the skills back into the storm stands in for the skill
// states and is left out of the time and the count.
void BM_BattleFrameWithSkills(benchmark::State& state) {
  BattleWorld world;
  SkillStorm storm(world);
  std::uint64_t allocs = 0;
  std::int64_t frames = 0;
  double live = 0;
  for (auto _ : state) {
    state.PauseTiming();
    storm.TopUp();
    live += storm.Live();
    state.ResumeTiming();
    const std::uint64_t before = bench::AllocationCount();
    world.Frame();
    allocs += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames > 0 ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
  state.counters["live_skills"] = frames > 0 ? live / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BattleFrameWithSkills)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
