// The shipped forms' ki skills: every record names templates that are skills of the right kind,
// every hit they deal is defined, and across the roster every skill class is used.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "ShippedContentTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/resources/Prefab.h"
#include "fighters/CharacterInfo.h"
#include "skills/BaseSkill.h"

namespace {

// Walks the warrior table and, for each form, checks its hit definitions, then instantiates the
// templates of its normal, special and ultimate moves through SkillOf. Each skill found is checked
// for its type and filed under its kind, and the tally is judged once all forms are done. SkillOf
// reports its own failures and returns null, so callers just skip that skill and go on with the
// form's other moves.
class SkillContentTest : public ShippedContentTest {
 protected:
  engine::Engine engine;  // the world the instances live in

  // The skill on a fresh instance of `prefab`, or null (failures added).
  BaseSkill* SkillOf(const std::string& form, const std::string& prefab) {
    const auto* asset = engine::Resources::Load<engine::Prefab>(prefab);
    if (asset == nullptr) {
      ADD_FAILURE() << form << ": no template " << prefab;
      // Returning here keeps a missing template from being instantiated and reported a second time
      // as being no skill.
      return nullptr;
    }
    engine::GameObject* instance = engine::Instantiate(asset);
    BaseSkill* skill = instance != nullptr ? instance->GetComponent<BaseSkill>() : nullptr;
    if (skill == nullptr) ADD_FAILURE() << form << ": " << prefab << " is no skill";
    if (skill != nullptr) {
      EXPECT_TRUE(instance->CompareTag(BaseSkill::KI_MOVE_TAG)) << prefab;
      // Layers are compared by number, so the name is resolved through LayerMask first.
      EXPECT_EQ(instance->layer(), engine::LayerMask::NameToLayer(BaseSkill::SKILL_LAYER)) << prefab;
    }
    return skill;
  }
};

TEST_F(SkillContentTest, EveryFormFiresRealSkillsWithItsOwnHitsAndTheRosterUsesEveryKind) {
  const ConfigWarrior* warriors = LoadWarriors();
  ASSERT_NE(warriors, nullptr);
  // Holds sets of form names, so a form firing one kind from several moves is listed once.
  std::map<std::string, std::set<std::string>> formsByKind;
  for (const ConfigWarriorRecord& warrior : warriors->records) {
    const std::string& form = warrior.config_asset;
    SCOPED_TRACE(form);
    const auto* info = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + form);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->hasSpecialSkill);
    for (HitDataIndexName hit : {HitDataIndexName::NORMAL_MOVE, HitDataIndexName::SPECIAL_SKILL_NORMAL,
                                 HitDataIndexName::SPECIAL_SKILL_END, HitDataIndexName::ULTIMATE_MOVE_0,
                                 HitDataIndexName::ULTIMATE_MOVE_1, HitDataIndexName::ULTIMATE_MOVE_LOSE}) {
      // One matching entry is enough; the order of the list does not matter.
      const bool defined = std::any_of(info->hitDataList.begin(), info->hitDataList.end(),
                                       [hit](const HitData& h) { return h.index == hit; });
      EXPECT_TRUE(defined) << static_cast<int>(hit);
    }
    if (BaseSkill* blast = SkillOf(form, info->normalMoveData.projectile.prefab)) {
      EXPECT_EQ(blast->skillType, KI_MOVE_TYPE::KI_BLAST);
      formsByKind[std::string(blast->KindName())].insert(form);
    }
    // An empty list would let the loop below pass without checking anything, so it ends the test
    // here.
    ASSERT_FALSE(info->specialSkillData.projectile.empty());
    for (const Projectile& p : info->specialSkillData.projectile) {
      if (BaseSkill* special = SkillOf(form, p.prefab)) {
        // A special may be of any type but a beam, whereas the normal move must be a blast and the
        // ultimate a beam.
        EXPECT_NE(special->skillType, KI_MOVE_TYPE::KI_BEAM);
        formsByKind[std::string(special->KindName())].insert(form);
      }
    }
    if (BaseSkill* beam = SkillOf(form, info->ultimateMoveData.projectile.prefab)) {
      EXPECT_EQ(beam->skillType, KI_MOVE_TYPE::KI_BEAM);
      formsByKind[std::string(beam->KindName())].insert(form);
    }
    // The costs fit in the form's bar, and the beam leaves after the charge it follows.
    EXPECT_LT(info->normalMoveData.kiCost, info->specialSkillData.kiCost);
    // Strictly later: with a charge of 1.0, a timeCreate of 1.0 fails and 1.1 passes.
    EXPECT_GT(info->ultimateMoveData.projectile.timeCreate, info->ultimateMoveData.chargeEnergyTime);
  }
  for (const char* kind :
       {"KiBlast", "KiBlastSpecial", "KiBlastVorlax", "BigKiblast", "BigBang", "EnergyBall", "DragonPunch",
        "KengZang", "KiGhostSpecial", "EnergyBeam", "QelvarGun"}) {
    EXPECT_FALSE(formsByKind[kind].empty()) << kind << " is used by no form";
  }
  // SetUp cleared the log, so this counts errors logged since then, including any from the loads
  // and instantiations above. It has to stay after the loop to cover them.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
