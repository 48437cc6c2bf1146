// The shipped skills in the real battle scene, launched by the real states: a beam that reaches
// the opponent strikes five times, gives its final blow and hands the caster back to idle; a ki
// blast strikes the opponent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedBattleTest.h"

namespace {

class ShippedSkillsTest : public ShippedBattleTest {
 protected:
  // The "skill" records of the player's skills with `what`.
  int PlayerSkill(std::string_view what, std::string_view indexName = {}) const {
    int n = 0;
    for (const engine::Json& r : records) {
      n += r.value("event", "") == "skill" && r.value("fighter", "") == player()->gameObject()->name() &&
                   r.value("what", "") == what && (indexName.empty() || r.value("indexName", "") == indexName)
               ? 1
               : 0;
    }
    return n;
  }
};

TEST_F(ShippedSkillsTest, ABeamReachingTheOpponentStrikesFiveTimesThenEndsTheUltimate) {
  player()->transform()->SetPosition({-250, 200, 0});
  bot()->transform()->SetPosition({150, 200, 0});
  player()->SetKI(player()->maxKI);
  ASSERT_TRUE(player()->CanEnterState(StateID::ULTIMATE_KI_SKILL_STATE));
  player()->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  // The battle stays frozen around the caster until just before the charge ends.
  Tick(10);
  EXPECT_TRUE(bot()->_isPause);
  for (int frame = 0; frame < 60 * 6 && player()->currentStateID() == StateID::ULTIMATE_KI_SKILL_STATE;
       ++frame)
    Tick();
  EXPECT_EQ(player()->currentStateID(), StateID::IDLE_STATE);
  EXPECT_FALSE(bot()->_isPause);
  EXPECT_EQ(PlayerSkill("launched"), 1);
  EXPECT_EQ(PlayerSkill("struck", "ULTIMATE_MOVE_1"), 5);
  EXPECT_EQ(PlayerSkill("struck", "ULTIMATE_MOVE_0"), 1);
  EXPECT_EQ(PlayerSkill("returned"), 1);
  // Nothing of the beam is left in the world.
  Tick(60);
  EXPECT_EQ(PlayerSkill("returned"), 1);
}

TEST_F(ShippedSkillsTest, AKiBlastFiredAtTheOpponentStrikesIt) {
  player()->transform()->SetPosition({-200, 200, 0});
  bot()->transform()->SetPosition({150, 260, 0});
  player()->SetKI(player()->maxKI);
  player()->ChangeState(StateID::NORMAL_KI_SKILL_STATE);
  Tick(90);
  EXPECT_EQ(PlayerSkill("launched"), 1);
  EXPECT_EQ(PlayerSkill("struck", "NORMAL_MOVE"), 1);
  EXPECT_EQ(PlayerSkill("returned"), 1);
  EXPECT_EQ(player()->currentStateID(), StateID::IDLE_STATE);
}

}  // namespace
