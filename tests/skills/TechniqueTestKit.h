#pragma once
// Shared set-up of the technique tests: the skill kit with the fighters on the technique form
// (the only test form with the special hits) and the trace read as strike times.

#include <string>
#include <vector>

#include "SkillTestKit.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/BattlePause.h"
#include "fighters/kit/AudioHandle.h"

namespace skill_test {

class TechniqueTest : public SkillTest {
 protected:
  static constexpr double kFrame = kExactFrame;

  void SetUp() override {
    engine::RegisterEngineComponents();
    SkillTest::SetUp();
    player->levelPowerInfo = Form("TestTechnique");
    bot->levelPowerInfo = Form("TestTechnique");
    player->audioHandle->InitAudio(player->levelPowerInfo->soundData);
  }

  void TearDown() override {
    BattlePauseEvent().Invoke(false);
    SkillTest::TearDown();
  }

  // Game times of the strikes recorded so far with hit `indexName` (all when empty).
  std::vector<double> StrikeTimes(std::string_view indexName = {}) const {
    std::vector<double> times;
    for (const engine::Json& r : SkillRecords("struck")) {
      if (indexName.empty() || r.value("indexName", "") == indexName) times.push_back(r.value("time", 0.0));
    }
    return times;
  }

  // Effects named `name` taken from the pool and not given back.
  int EffectsOut(std::string_view name) const {
    int n = 0;
    for (int i = 0; i < pool->transform()->childCount(); ++i) {
      const engine::GameObject* fx = pool->transform()->GetChild(i)->gameObject();
      if (fx->name() == name && fx->activeSelf()) ++n;
    }
    return n;
  }

  // Frames of kExactFrame until `done` holds (at most `limit` frames); false when it never did.
  template <typename Done>
  bool TickUntil(Done done, int limit = 64 * 10) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      TickExact();
    }
    return done();
  }
};

}  // namespace skill_test
