#include "fighters/states/CounterActiveStates.h"

#include "engine/core/Time.h"
#include "fighters/AnimationIndex.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/FighterEffectSpam.h"

namespace {
constexpr int kEffectPreload = 1;
constexpr int kEffectLimit = 5;
}  // namespace

void CounterActiveStateBase::LoadConfigData() {
  if (_fighter->levelPowerInfo != nullptr) stateData = _fighter->levelPowerInfo->counterStateData;
  AddPrefabs();
}

void CounterActiveStateBase::AddPrefabs() {
  FighterEffectSpam* spawner = _fighter->effectSpam.Get();
  if (spawner == nullptr) return;
  for (const ParticleEffect& fx : stateData.particleFx)
    spawner->AddNewPrefab(fx.prefab, kEffectPreload, kEffectLimit);
}

void CounterActiveStateBase::EnterState(const StateParamPtr& /*runData*/) {
  _fighter->PlayAnimation(AnimationIndex::COUNTER);
  spawnFXIndex = 0;
  _runStateTime = 0;
}

void CounterActiveStateBase::ExcuseState() {
  // One cursor through the list: each entry is shown once, also when the list is out of order.
  const int count = static_cast<int>(stateData.particleFx.size());
  while (spawnFXIndex < count &&
         _runStateTime > stateData.particleFx[static_cast<std::size_t>(spawnFXIndex)].timeCreate) {
    SpawnFX(spawnFXIndex);
    ++spawnFXIndex;
  }
  _runStateTime += engine::Time::deltaTime();
}

void CounterActiveStateBase::SpawnFX(int index) {
  if (index < 0 || index >= static_cast<int>(stateData.particleFx.size())) return;
  const ParticleEffect& entry = stateData.particleFx[static_cast<std::size_t>(index)];
  FighterEffectSpam* spawner = _fighter->effectSpam.Get();
  engine::Transform* fx = spawner != nullptr ? spawner->SpawnPrefab(entry.prefab) : nullptr;
  if (fx == nullptr) return;
  fx->SetPosition(_fighter->CalculatorSpawnPosition(entry.offset));
  const bool right = _fighter->isFacingRight;
  fx->SetLocalScale({right ? 1.0f : -1.0f, 1, 1});
  // The mirror turns the effect's right axis around, so a left-facing effect is aimed with the
  // mirrored direction; the effect then points along the attack and stays upright.
  const engine::Vector3 aim = _fighter->GetAtkDirection();
  fx->SetRight(right ? aim : -aim);
}

PlayerCounterActiveState::PlayerCounterActiveState(PlayerControl* parent)
    : FighterState(StateID::COUNTER_ACTIVE_STATE, parent) {}

void PlayerCounterActiveState::CheckNextState() {
  if (IsOver()) _parent->ChangeState(StateID::IDLE_STATE);
}

NPCCounterActiveState::NPCCounterActiveState(NpcControl* parent)
    : FighterState(StateID::COUNTER_ACTIVE_STATE, parent) {}

void NPCCounterActiveState::CheckNextState() {
  if (!IsOver()) return;
  _parent->EndTask();
}
