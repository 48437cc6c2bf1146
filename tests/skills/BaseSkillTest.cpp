/*
 * Checks what skills have in common whatever their kind: the state a launch resets, the layers it
 * looks at, the records it leaves, and how a collider is traced back to a skill or a fighter. A
 * bare probe skill, built with a tag, a layer and a box, is used in place of a real one. One test
 * launches the same probe first for the player and then for the bot, so it covers reuse as well.
 */
#include "SkillTestKit.h"

namespace skill_test {
namespace {

// Its kind name is the text the trace gives under "skill".
class ProbeSkill : public BaseSkill {
 public:
  std::string_view KindName() const override { return "ProbeSkill"; }
};

// A skill object as the templates make it: tag "KI_MOVE", the skill layer, a box.
ProbeSkill* MakeProbe(const char* tag) {
  engine::GameObject* object = engine::GameObject::Create("Probe");
  object->SetTag(tag);
  object->SetLayer(engine::LayerMask::NameToLayer(BaseSkill::SKILL_LAYER));
  object->AddComponent<engine::BoxCollider2D>()->SetSize({10, 10});
  return object->AddComponent<ProbeSkill>();
}

using BaseSkillTest = SkillTest;

TEST_F(BaseSkillTest, ALaunchSeesOtherSkillsAndTheOwnersOpponentOnly) {
  ProbeSkill* skill = MakeProbe("KI_MOVE");
  // The flags are set wrong on purpose, so that the checks below show InitSkill resetting them.
  skill->endSkill = true;
  skill->_isPause = true;
  skill->canBePause = false;
  skill->InitSkill(player, false);
  EXPECT_EQ(skill->targetMask, engine::LayerMask::GetMask({"Skill", "EnemyBody"}));
  EXPECT_EQ(skill->m_Owner.Get(), player);
  EXPECT_EQ(skill->GetTeam(), TEAM::BLUE);
  EXPECT_FALSE(skill->endSkill);
  EXPECT_FALSE(skill->_isPause);
  EXPECT_TRUE(skill->canBePause);
  EXPECT_FALSE(skill->IsActivedSkill());
  skill->OnActiveSkill(true);
  EXPECT_TRUE(skill->IsActivedSkill());

  // Passing false gave a "placed" record, and OnActiveSkill then "released"; passing true gives
  // "launched" at once, which makes three in all.
  skill->InitSkill(bot, true);
  EXPECT_EQ(skill->targetMask, engine::LayerMask::GetMask({"Skill", "PlayerBody"}));
  EXPECT_EQ(skill->GetTeam(), TEAM::RED);
  ASSERT_EQ(SkillRecords().size(), 3u);
  EXPECT_EQ(SkillRecords("placed").size(), 1u);
  EXPECT_EQ(SkillRecords("released").size(), 1u);
  EXPECT_EQ(SkillRecords("launched").at(0).value("fighter", ""), bot->gameObject()->name());
  EXPECT_EQ(SkillRecords("launched").at(0).value("skill", ""), "ProbeSkill");
}

TEST_F(BaseSkillTest, CollidersTellSkillsByTagAndFightersByHitArea) {
  ProbeSkill* tagged = MakeProbe("KI_MOVE");
  // Differs from the other probe in its tag alone, so the tag decides.
  ProbeSkill* untagged = MakeProbe("Untagged");
  EXPECT_EQ(BaseSkill::SkillOf(tagged->GetComponent<engine::BoxCollider2D>()), tagged);
  EXPECT_EQ(BaseSkill::SkillOf(untagged->GetComponent<engine::BoxCollider2D>()), nullptr);
  EXPECT_EQ(BaseSkill::FighterOf(bot->GetComponent<engine::BoxCollider2D>()), bot);
  EXPECT_EQ(BaseSkill::FighterOf(tagged->GetComponent<engine::BoxCollider2D>()), nullptr);
  EXPECT_EQ(BaseSkill::SkillOf(nullptr), nullptr);
  EXPECT_EQ(BaseSkill::FighterOf(nullptr), nullptr);
}

}  // namespace
}  // namespace skill_test
