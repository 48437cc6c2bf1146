#pragma once
// Shared set-up of the skill tests: the fighter kit's two fighters with body boxes that skills can
// touch (player on "PlayerBody", bot on "EnemyBody", each the other's opponent mask), the skill
// components registered, launch helpers that take skills from the battle's effect pool as the
// skill states do, and the trace records of the test. Skill templates for tests live in
// tests/fighters/content/Skills.

#include <string>
#include <vector>

#include "../fighters/FighterTestKit.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/resources/Json.h"
#include "fighters/HitboxArea.h"
#include "skills/BaseSkill.h"
#include "skills/SkillComponents.h"

namespace skill_test {

// A skill of any kind placed in the world: it only counts what other skills do to it. Destroyed,
// it goes inactive, as a destroyed skill leaves the world.
class StandInSkill : public BaseSkill {
 public:
  int beamHits = 0;
  int specialHits = 0;
  int destroyed = 0;
  std::string_view KindName() const override { return "StandInSkill"; }
  void SpecialHitBeam() override { ++beamHits; }
  void SpecialHitSpecial() override { ++specialHits; }
  void GetDestroy() override {
    ++destroyed;
    gameObject()->SetActive(false);
  }
};

// A stand-in skill of `type` for `owner`'s team: a `size` box centred at `position`.
inline StandInSkill* PlaceStandIn(KI_MOVE_TYPE type, BaseCharacter* owner, const engine::Vector3& position,
                                  const engine::Vector2& size = {20, 20}) {
  engine::GameObject* object = engine::GameObject::Create("StandIn");
  object->SetTag(std::string(BaseSkill::KI_MOVE_TAG));
  object->SetLayer(engine::LayerMask::NameToLayer(BaseSkill::SKILL_LAYER));
  object->transform()->SetPosition(position);
  object->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  auto* skill = object->AddComponent<StandInSkill>();
  skill->skillType = type;
  skill->InitSkill(owner, true);
  return skill;
}

class SkillTest : public fighter_test::FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    RegisterSkillComponents();
    BattleTrace::SetSink([this](const engine::Json& record) { trace.push_back(record); });
    BuildFighters();
    GiveBody(player, "PlayerBody");
    GiveBody(bot, "EnemyBody");
    player->opMask = engine::LayerMask::GetMask({"EnemyBody"});
    bot->opMask = engine::LayerMask::GetMask({"PlayerBody"});
  }

  // A body box (40 × 92, from the feet up) with its hit area, on `layer`.
  static engine::BoxCollider2D* GiveBody(BaseCharacter* fighter, const char* layer) {
    fighter->gameObject()->SetLayer(engine::LayerMask::NameToLayer(layer));
    auto* box = fighter->gameObject()->AddComponent<engine::BoxCollider2D>();
    box->SetSize({40, 92});
    box->SetOffset({0, 44});
    fighter->gameObject()->AddComponent<HitboxArea>();
    return box;
  }

  // Spawns `prefab` ("Skills/...") from the effect pool through `owner`'s spawner, places it at
  // `position` facing `direction` and launches it, as a skill state does.
  template <typename Skill>
  Skill* Launch(const std::string& prefab, BaseCharacter* owner, const engine::Vector3& position,
                const engine::Vector3& direction, bool isActive = true) {
    owner->effectSpam->AddNewPrefab(prefab, 1, 1);
    engine::Transform* instance = owner->effectSpam->SpawnPrefab(prefab);
    EXPECT_NE(instance, nullptr) << prefab;
    if (instance == nullptr) return nullptr;
    instance->SetPosition(position);
    if (direction.x != 0 || direction.y != 0)
      instance->SetEulerZ(std::atan2(direction.y, direction.x) * 57.29577951308232f);
    Skill* skill = instance->gameObject()->GetComponent<Skill>();
    EXPECT_NE(skill, nullptr) << prefab;
    if (skill != nullptr) skill->InitSkill(owner, isActive);
    return skill;
  }

  bool InPool(const BaseSkill* skill) const { return !pool->IsSpawned(skill->transform()); }

  // The "skill" records whose "what" is `what` (all of them when empty).
  std::vector<engine::Json> SkillRecords(std::string_view what = {}) const {
    std::vector<engine::Json> out;
    for (const engine::Json& r : trace) {
      if (r.value("event", "") == "skill" && (what.empty() || r.value("what", "") == what)) out.push_back(r);
    }
    return out;
  }
  // The hits recorded on `victim`'s side ("hit" records naming it).
  int HitsOn(const BaseCharacter* victim, std::string_view indexName = {}) const {
    int n = 0;
    for (const engine::Json& r : trace) {
      if (r.value("event", "") == "hit" && r.value("victim", "") == victim->gameObject()->name() &&
          (indexName.empty() || r.value("indexName", "") == indexName))
        ++n;
    }
    return n;
  }

  std::vector<engine::Json> trace;
};

}  // namespace skill_test
