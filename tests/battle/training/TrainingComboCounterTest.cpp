/*
 * Runs scripted strings of blows through a ComboCounter and checks the hits, the damage and
 * whether the read-out shows. Each case is a list of steps in frame order, fed to the counter one
 * by one; the totals are read after the last step, and the read-out is asked about one chosen
 * frame. The cases cover a string that runs on, one that fades, and strings cut by a block or by
 * the victim standing free.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestNames.h"
#include "battle/training/ComboCounter.h"

namespace {

// One event of a scripted string: a blow (landed or not, its damage) or the victim standing free.
struct Step {
  int frame;
  enum Kind { LANDS, BLOCKED, FREE } kind;
  int damage = 0;
};

struct ComboCase {
  std::string name;
  std::vector<Step> steps;
  int hits;
  int damage;
  int lookAt;  // frame at which the read-out is checked
  bool shows;
};

void PrintTo(const ComboCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr int kFade = 45;

class TrainingComboCounterTest : public ::testing::TestWithParam<ComboCase> {};

TEST_P(TrainingComboCounterTest, HitsDamageAndTheReadOut) {
  const ComboCase& c = GetParam();
  ComboCounter counter;
  for (const Step& s : c.steps) {
    if (s.kind == Step::FREE) {
      counter.OnVictimFree(s.frame);
    } else {
      counter.OnBlow(s.kind == Step::LANDS, s.damage, s.frame);
    }
  }
  EXPECT_EQ(counter.hits(), c.hits);
  EXPECT_EQ(counter.damage(), c.damage);
  EXPECT_EQ(counter.Shows(c.lookAt, kFade), c.shows);
}

// In the block case 40 + 55 is dropped at frame 15, and the blow at frame 40 starts a string of 1
// hit and 12 damage, too short to show. In the fade cases the victim is free at 30, so the
// read-out still shows at frame 74 and is gone at 75.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrainingComboCounterTest,
    ::testing::Values(
        ComboCase{"OneHitShowsNothing", {{0, Step::LANDS, 40}}, 1, 40, 1, false},
        ComboCase{"TwoHitsShowWhileRunning", {{0, Step::LANDS, 40}, {9, Step::LANDS, 55}}, 2, 95, 200, true},
        ComboCase{"FadesAfterTheVictimIsFree",
                  {{0, Step::LANDS, 40}, {9, Step::LANDS, 55}, {30, Step::FREE}},
                  2,
                  95,
                  30 + kFade - 1,
                  true},
        ComboCase{"GoneOnceFaded",
                  {{0, Step::LANDS, 40}, {9, Step::LANDS, 55}, {30, Step::FREE}},
                  2,
                  95,
                  30 + kFade,
                  false},
        ComboCase{"ABlockEndsTheStringAndTheNextHitStartsAnew",
                  {{0, Step::LANDS, 40}, {9, Step::LANDS, 55}, {15, Step::BLOCKED}, {40, Step::LANDS, 12}},
                  1,
                  12,
                  41,
                  false},
        ComboCase{"FreeBetweenHitsSplitsThem",
                  {{0, Step::LANDS, 10}, {20, Step::FREE}, {25, Step::LANDS, 10}, {30, Step::LANDS, 10}},
                  2,
                  20,
                  31,
                  true}),
    [](const auto& info) { return testnames::TestName(info.param.name); });

}  // namespace
