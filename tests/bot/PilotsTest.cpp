// The pilots: --pilot names, the scripted players' patterns, and that no pilot draws from the
// game's random stream (a fight it played must replay from the recorded input alone).

#include <gtest/gtest.h>

#include <vector>

#include "PilotTestKit.h"
#include "bot/Autopilot.h"
#include "bot/Pilot.h"
#include "bot/ScriptedPilots.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

namespace fighter_test {
namespace {

// Tests the pilots that press the player's controls. The name test reads a choice from text and
// writes it back. The others drive a pilot frame by frame: Drive lets it press, then publishes the
// input, so the buttons and axes read afterwards belong to that frame. Tick is called as well only
// where the fighter has to move.
struct NameCase {
  const char* text;
  bool valid;
  PilotChoice choice;
};

TEST(PilotNameTest, ReadsSkillsAndScriptedNamesAndRefusesTheRest) {
  using Kind = PilotChoice::Kind;
  const NameCase cases[] = {
      {"0", true, {Kind::Autopilot, 0}},
      {"4", true, {Kind::Autopilot, 4}},
      {"idle", true, {Kind::Idle, 0}},
      {"masher", true, {Kind::Masher, 0}},
      {"hover", true, {Kind::Hover, 0}},
      {"5", false, {}},
      {"-1", false, {}},
      {"10", false, {}},
      {"", false, {}},
      {"Masher", false, {}},
      {"2 ", false, {}},
  };
  for (const NameCase& c : cases) {
    const std::optional<PilotChoice> read = ParsePilot(c.text);
    ASSERT_EQ(read.has_value(), c.valid) << "'" << c.text << "'";
    // A refused name has no value, so reading the optional further down would be undefined.
    if (!c.valid) continue;
    EXPECT_EQ(*read, c.choice) << c.text;
    // The name must round-trip, so a choice can be written out and parsed back to the same pilot.
    EXPECT_EQ(read->name(), c.text);
  }
}

using PilotsTest = PilotTest;

TEST_F(PilotsTest, NoPilotDrawsFromTheGamesRandomStream) {
  for (const char* name : {"0", "4", "idle", "masher", "hover"}) {
    // An attack right beside the pilot: the autopilot rolls whether to block it.
    Place(player, {200 - Autopilot::kStrikeSpacing, kFloorY});
    Place(bot, {200, kFloorY});
    bot->ChangeState(StateID::ATTACK_COMBO_0_STATE);
    // Comes after the state change, so draws made while setting up the scene do not count against
    // the pilot.
    engine::Random::InitState(3);
    const std::unique_ptr<Pilot> pilot = MakePilot(*ParsePilot(name), *input.source, 3);
    for (int frame = 0; frame < 120; ++frame)
      Drive(*pilot);
    // If nothing was drawn, the stream's next value is the first one of a fresh generator with the
    // same seed. A single draw by the pilot would shift it.
    EXPECT_EQ(engine::Random::NextUInt(), engine::RandomGenerator(3).NextUInt()) << name;
    // The input source is shared by all the pilots in the loop, so one pilot's presses must not
    // carry over to the next.
    input.source->Clear();
    bot->ChangeState(StateID::IDLE_STATE);
  }
}

TEST_F(PilotsTest, TheMasherSweepsTheStickAndMashesAttackAndTeleport) {
  MasherPilot pilot(*input.source, 7);
  std::vector<int> sweeps;     // frames the stick was held each way, first and last run cut short
  std::vector<int> teleports;  // frames of the teleport presses
  float way = 0;
  int held = 0;
  for (int frame = 0; frame < 900; ++frame) {
    Drive(pilot);
    const float x = kit().GetAxis("Horizontal");
    ASSERT_TRUE(x == 1 || x == -1) << "frame " << frame << ": " << x;
    ASSERT_EQ(kit().GetAxis("Vertical"), 0) << "frame " << frame;
    EXPECT_EQ(kit().GetButtonDown("ATK"), frame % MasherPilot::kAttackEvery == 0) << "frame " << frame;
    if (kit().GetButtonDown("TELEPORT")) teleports.push_back(frame);
    // A run is recorded only when the stick changes sides. The held check skips the first frame,
    // where the initial 0 differs from either side, and the run still open at the end is never
    // added.
    if (x != way && held > 0) {
      sweeps.push_back(held);
      held = 0;
    }
    way = x;
    ++held;
  }
  ASSERT_GE(sweeps.size(), 4u);
  // Skips the first run and checks the length of each later one against both limits.
  for (std::size_t i = 1; i < sweeps.size(); ++i) {
    EXPECT_GE(sweeps[i], MasherPilot::kMinSweepFrames) << "sweep " << i;
    EXPECT_LE(sweeps[i], MasherPilot::kMaxSweepFrames) << "sweep " << i;
  }
  ASSERT_GE(teleports.size(), 3u);
  for (std::size_t i = 0; i < teleports.size(); ++i) {
    // The first press is measured from the frame before the test began: a press on frame 0 would
    // be a gap of 1, and on frame 59 a gap of 60.
    const int gap = teleports[i] - (i == 0 ? -1 : teleports[i - 1]);
    EXPECT_GE(gap, MasherPilot::kMinTeleportFrames) << "press " << i;
    EXPECT_LE(gap, MasherPilot::kMaxTeleportFrames) << "press " << i;
  }
}

TEST_F(PilotsTest, TheHoverPilotFliesAboveTheBotAndThenLetsGo) {
  Place(player, {-250, kFloorY});
  Place(bot, {150, kFloorY});
  HoverPilot pilot(*input.source);
  int frame = 0;
  // The cap of 900 frames keeps a pilot that never arrives from hanging the test; the assertion
  // below then reports it.
  for (; frame < 900 && !pilot.arrived(); ++frame) {
    Drive(pilot);
    Tick();
  }
  ASSERT_TRUE(pilot.arrived()) << "after " << frame << " frames";
  // For two more seconds the pilot is still driven but must press nothing, which shows that
  // arriving is final and not a pause between corrections.
  for (int i = 0; i < 120; ++i) {
    Drive(pilot);
    Tick();
    ASSERT_EQ(kit().GetAxis("Horizontal"), 0);
    ASSERT_EQ(kit().GetAxis("Vertical"), 0);
    for (const char* button : {"ATK", "KI", "TELEPORT", "BLOCK", "CHARGE"})
      ASSERT_FALSE(kit().GetButton(button)) << button;
  }
  const engine::Vector3 me = player->transform()->position();
  const engine::Vector3 them = bot->transform()->position();
  // Measured 120 frames after letting go, so the tolerance is twice the pilot's own slack.
  EXPECT_NEAR(me.x, them.x, 2 * HoverPilot::kSlack);
  EXPECT_NEAR(me.y - them.y, HoverPilot::kHeight, 2 * HoverPilot::kSlack);
}

}  // namespace
}  // namespace fighter_test
