// While the battle is paused no ki blast moves, counts its life or strikes.

#include "BlastTestKit.h"
#include "skills/BigKiblast.h"
#include "skills/SmallKiBlast.h"

namespace skill_test {
namespace {

using BlastPauseTest = BlastTest;

float RunTime(const BaseSkill* skill) {
  if (const auto* small = dynamic_cast<const SmallKiBlast*>(skill)) return small->runTime;
  if (const auto* big = dynamic_cast<const BigKiblast*>(skill)) return big->runTime;
  return -1;
}

TEST_F(BlastPauseTest, APausedBlastNeitherMovesNorAgesNorStrikesUntilTheBattleGoesOn) {
  const char* const prefabs[] = {"Skills/TestKiBlast", "Skills/TestKiBlastVorlax",
                                 "Skills/TestKiBlastSpecial", "Skills/TestBigKiblast"};
  // Inside the bot's body (x 80..120, y 48..140).
  const engine::Vector3 start{100, 100, 0};
  for (const char* prefab : prefabs) {
    SCOPED_TRACE(prefab);
    trace.clear();
    BaseSkill* blast = Launch<BaseSkill>(prefab, player, start, {1, 0, 0});
    ASSERT_NE(blast, nullptr);
    PauseBattle(true);
    TickExact(6 * 64);  // longer than any of their lives
    EXPECT_FALSE(InPool(blast));
    EXPECT_EQ(blast->transform()->position(), start);
    EXPECT_FLOAT_EQ(RunTime(blast), 0);
    EXPECT_EQ(HitsOn(bot), 0);
    PauseBattle(false);
    TickExact();
    EXPECT_EQ(HitsOn(bot), 1);
    blast->GetDestroy();
  }
}

}  // namespace
}  // namespace skill_test
