// The shipped roster as a whole: enough warriors, each with its own transformations, looks and
// combo timing; every skill kind in the hands of at least two warriors; enough free warriors at
// the first start; boss and challenge ladders that climb.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ShippedContentTest.h"
#include "data/ConfigBoss.h"
#include "data/ConfigChallenges.h"
#include "data/ConfigDataManager.h"
#include "data/GameSaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Prefab.h"
#include "fighters/CharacterInfo.h"
#include "skills/BaseSkill.h"

namespace {

// Loads the CharacterInfo of each record in the warrior table before each test and indexes it by
// warrior id, noting on the way which ids some form transforms into. An id that is no such target
// counts as a base warrior, and Family follows the links from there, so most roster checks work on
// families rather than on single records. The base SetUp has to run first because it sets the
// content root and registers the component types that later loads rely on. A fatal failure in
// SetUp keeps the test body from running, so the tests can use the maps without checking them
// again.
class RosterContentTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    warriors = LoadWarriors();
    ASSERT_NE(warriors, nullptr);
    for (const ConfigWarriorRecord& w : warriors->records) {
      const auto* form = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + w.config_asset);
      ASSERT_NE(form, nullptr) << w.config_asset;
      forms[w.id] = form;
      // Despite its name, transformLevel holds the id of the next form; zero or less means the
      // form has no further transformation.
      if (form->transformLevel > 0) targets.insert(form->transformLevel);
    }
  }

  // The base form's id and the ids of its transformations, in order.
  std::vector<int> Family(int base) const {
    std::vector<int> chain{base};
    // The size limit ends the walk if the data links back on itself: a base leading into a loop of
    // two forms stops at eight ids instead of running forever.
    for (int next = forms.at(base)->transformLevel; next > 0 && chain.size() < 8;
         next = forms.at(next)->transformLevel) {
      EXPECT_EQ(forms.count(next), 1u) << base << " transforms into unknown " << next;
      // EXPECT_EQ only records the failure, so the break is what keeps the loop's step from
      // calling forms.at on an unknown id, which would throw.
      if (forms.count(next) == 0) break;
      chain.push_back(next);
    }
    return chain;
  }

  // Needs targets to be complete, since a later record may be what turns an earlier one into a
  // transformation. The result keeps the table's order.
  std::vector<int> BaseForms() const {
    std::vector<int> base;
    for (const ConfigWarriorRecord& w : warriors->records) {
      if (targets.count(w.id) == 0) base.push_back(w.id);
    }
    return base;
  }

  // Builds a fresh instance on each call, because the kind is asked of the live component. A
  // template without a skill fails the test and yields an empty string, which matches none of the
  // kinds looked up later.
  std::string KindOf(const std::string& prefab) {
    engine::GameObject* instance = engine::Instantiate(engine::Resources::Load<engine::Prefab>(prefab));
    const BaseSkill* skill = instance != nullptr ? instance->GetComponent<BaseSkill>() : nullptr;
    EXPECT_NE(skill, nullptr) << prefab;
    return skill != nullptr ? std::string(skill->KindName()) : std::string();
  }

  engine::Engine engine;
  const ConfigWarrior* warriors = nullptr;
  std::map<int, const CharacterInfo*> forms;
  std::set<int> targets;  // ids some form transforms into
};

TEST_F(RosterContentTest, TwelveBaseWarriorsEachTransformAndTheDailyLoginOnesAreAmongThem) {
  const std::vector<int> base = BaseForms();
  EXPECT_GE(base.size(), 12u);
  int deep = 0;  // families with a second transformation
  for (int id : base) {
    const std::vector<int> family = Family(id);
    EXPECT_GE(family.size(), 2u) << id << " has no transformation";
    // The family includes the base itself, so a size of 2 means one transformation and 3 means
    // two.
    if (family.size() >= 3) ++deep;
  }
  EXPECT_GE(deep, 2);
  for (int daily : {21000000, 32000000})
    EXPECT_EQ(targets.count(daily), 0u) << daily << " should be a base warrior";
}

TEST_F(RosterContentTest, AtLeastFourWarriorsAreFreeAtTheFirstStart) {
  ConfigDataManager::configWarrior = warriors;
  GameSaveData save;
  save.InitData();
  // The holder is static and outlives this test, so it is cleared once InitData is done, before
  // any check runs.
  ConfigDataManager::configWarrior = nullptr;
  EXPECT_GE(save.unlockCharacter().size(), 4u);
  for (int id : save.unlockCharacter())
    EXPECT_EQ(targets.count(id), 0u) << id << " is a transformation, not a warrior to start with";
}

TEST_F(RosterContentTest, EverySkillKindIsInTheHandsOfTwoWarriors) {
  std::map<std::string, std::set<int>> warriorsByKind;
  for (int base : BaseForms()) {
    for (int id : Family(base)) {
      const CharacterInfo& form = *forms.at(id);
      // Files the base id, not the form's: a family whose three forms all fire the same kind adds
      // one warrior to it, not three.
      warriorsByKind[KindOf(form.normalMoveData.projectile.prefab)].insert(base);
      for (const Projectile& p : form.specialSkillData.projectile)
        warriorsByKind[KindOf(p.prefab)].insert(base);
      warriorsByKind[KindOf(form.ultimateMoveData.projectile.prefab)].insert(base);
    }
  }
  for (const char* kind :
       {"KiBlast", "KiBlastSpecial", "KiBlastVorlax", "BigKiblast", "BigBang", "EnergyBall", "DragonPunch",
        "KengZang", "KiGhostSpecial", "EnergyBeam", "QelvarGun"}) {
    // Indexing creates an empty set for a kind nobody fires, so it fails with size 0 and its name
    // instead of throwing.
    EXPECT_GE(warriorsByKind[kind].size(), 2u) << kind;
  }
}

TEST_F(RosterContentTest, EveryFormHasItsOwnLookAndItsOwnComboTiming) {
  std::map<std::map<std::string, std::string>, int> looks;
  std::map<std::string, int> sheets;
  std::map<std::vector<std::tuple<float, float>>, int> timings;
  for (const auto& [id, form] : forms) {
    SCOPED_TRACE(id);
    // On a clash emplace leaves the map alone and returns the entry already there. Forms are
    // visited in ascending id, so the message names the lowest id with that look.
    const auto [look, newLook] = looks.emplace(form->look.parts, id);
    EXPECT_TRUE(newLook) << "dressed exactly like " << look->second;
    const auto [sheet, newSheet] = sheets.emplace(form->look.sheet, id);
    EXPECT_TRUE(newSheet) << "shares its sheet (palette) with " << sheet->second;
    std::vector<std::tuple<float, float>> timing;
    for (const AtkStateData& step : form->atkData)
      timing.emplace_back(step.endTime, step.changeTime);
    ASSERT_EQ(timing.size(), CharacterInfo::kComboSteps);
    // Two timings clash only if every step's endTime and changeTime are exactly equal; a
    // difference in a single step is enough to pass.
    const auto [same, newTiming] = timings.emplace(timing, id);
    EXPECT_TRUE(newTiming) << "same combo timing as " << same->second;
  }
}

TEST_F(RosterContentTest, BossAndChallengeLaddersClimb) {
  const auto* bosses = engine::Resources::Load<ConfigBoss>(ConfigBoss::kResource);
  const auto* challenges = engine::Resources::Load<ConfigChallenges>(ConfigChallenges::kResource);
  ASSERT_NE(bosses, nullptr);
  ASSERT_NE(challenges, nullptr);
  EXPECT_GE(bosses->records.size(), 12u);
  EXPECT_GE(challenges->records.size(), 20u);
  // Neighbours are compared in table order, so reordering records can break the climb. Health must
  // rise at every step while difficulty may repeat: difficulties 1, 1, 2 pass, but two equal hp
  // values in a row fail.
  for (std::size_t i = 1; i < bosses->records.size(); ++i) {
    const ConfigBossRecord& before = bosses->records[i - 1];
    const ConfigBossRecord& boss = bosses->records[i];
    SCOPED_TRACE(boss.id);
    EXPECT_EQ(forms.count(boss.boss_id), 1u);
    EXPECT_GT(boss.hp, before.hp);
    EXPECT_GE(boss.difficult, before.difficult);
  }
  for (std::size_t i = 1; i < challenges->records.size(); ++i) {
    const ConfigChallengesRecord& before = challenges->records[i - 1];
    const ConfigChallengesRecord& stage = challenges->records[i];
    SCOPED_TRACE(stage.id);
    EXPECT_EQ(forms.count(stage.player_id), 1u);
    EXPECT_EQ(forms.count(stage.enemy_id), 1u);
    EXPECT_GE(stage.difficult, before.difficult);
    EXPECT_GT(stage.reward, before.reward);
  }
}

}  // namespace
