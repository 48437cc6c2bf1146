#pragma once
// Helpers of the ki-blast tests: stand-in beams and balls, scenery
// boxes, the hit sparks out of the effect pool, and frame-by-frame flight until a skill is back
// in the pool.

#include <string>
#include <vector>

#include "SkillTestKit.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/BattlePause.h"

namespace skill_test {

class BlastTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    engine::RegisterEngineComponents();  // the templates' BoxCollider2D
  }

  // The "FX/TestSpark" sets the test forms give their blast hits.
  static constexpr const char* kSpark = "TestSpark";

  // A skill object of `type` for `owner`'s team, a 40 × 40 box centred at `position`.
  static StandInSkill* MakeStandIn(KI_MOVE_TYPE type, BaseCharacter* owner, const engine::Vector2& position) {
    return PlaceStandIn(type, owner, {position.x, position.y, 0}, {40, 40});
  }

  // A box on `layer` that is neither a skill nor a hit box (whatever its tag).
  static engine::BoxCollider2D* MakeScenery(const engine::Vector2& position, const engine::Vector2& size,
                                            const char* layer, const char* tag = "Untagged") {
    engine::GameObject* object = engine::GameObject::Create("Rock");
    object->SetTag(tag);
    object->SetLayer(engine::LayerMask::NameToLayer(layer));
    object->transform()->SetPosition({position.x, position.y, 0});
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    return box;
  }

  // The spawned instances of the effect named `name`.
  std::vector<engine::Transform*> Spawned(const std::string& name) const {
    std::vector<engine::Transform*> out;
    engine::Transform* parked = pool->transform();
    for (int i = 0; i < parked->childCount(); ++i) {
      engine::Transform* child = parked->GetChild(i);
      if (child->gameObject()->name() == name && pool->IsSpawned(child)) out.push_back(child);
    }
    return out;
  }

  // Exact frames until `skill` is back in the pool (at most `maxFrames`); returns the frames run.
  // `lastPosition` receives where the skill stood when its last frame began.
  int FlyUntilReturned(const BaseSkill* skill, int maxFrames, engine::Vector3* lastPosition = nullptr) {
    int frames = 0;
    while (!InPool(skill) && frames < maxFrames) {
      if (lastPosition != nullptr) *lastPosition = skill->transform()->position();
      TickExact();
      ++frames;
    }
    return frames;
  }

  static BaseCharacter* Fighter(BaseCharacter* fighter) { return fighter; }
  static void PauseBattle(bool paused) { BattlePauseEvent().Invoke(paused); }
};

}  // namespace skill_test
