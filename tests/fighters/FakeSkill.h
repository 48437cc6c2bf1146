#pragma once
// A skill object for the fighter tests: launched, released and removed like a real one, and
// writing down when each happened. It counts its unpaused frames, so a test sees whether a freeze
// holds it. Returned to the battle's effect pool when removed.

#include <string>

#include "data/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BaseObject.h"
#include "fighters/LaunchedSkill.h"

namespace fighter_test {

class FakeSkill : public BaseObject, public LaunchedSkill {
 public:
  static void Register() { engine::ComponentRegistry::I().Register<FakeSkill>("FakeSkill"); }

  void InitSkill(BaseCharacter* owner, bool isActive) override {
    owner_ = engine::Ref<BaseCharacter>(owner);
    released = isActive;
    launchTime = engine::Time::time();
    releaseTime = isActive ? launchTime : -1.0f;
    destroyed = false;
    frames = 0;
  }
  void OnActiveSkill(bool isActive) override {
    released = isActive;
    if (isActive) releaseTime = engine::Time::time();
  }
  void GetDestroy() override {
    destroyed = true;
    engine::SpawnPool* pool = engine::PoolManager::Pools().Get(GameConfig::EFFECT_POOL_NAME);
    if (pool != nullptr && pool->IsSpawned(transform())) pool->Despawn(transform());
  }
  bool IsActivedSkill() const override { return released; }
  const BaseCharacter* SkillOwner() const override { return owner_.Get(); }

  bool released = false;
  bool destroyed = false;
  float launchTime = -1;
  float releaseTime = -1;
  int frames = 0;  // unpaused frames since the launch

 protected:
  void _Update() override { ++frames; }

 private:
  engine::Ref<BaseCharacter> owner_;
};

}  // namespace fighter_test
