// The autopilot presses only the controls: it flies to the striking spot, swings once lined up,
// answers attacks with blocks more often the more skilled it is, and lets go when the fight is over.

#include <gtest/gtest.h>

#include "PilotTestKit.h"
#include "bot/Autopilot.h"
#include "engine/core/Random.h"
#include "fighters/states/UltimateSkillStates.h"

namespace fighter_test {
namespace {

using AutopilotTest = PilotTest;

TEST_F(AutopilotTest, FarAwayItFliesTowardsTheOpponentWithoutSwinging) {
  Place(player, {-300, 200});
  Place(bot, {200, kFloorY});
  Autopilot pilot(*input.source, 4, 3);
  for (int frame = 0; frame < 40; ++frame) {
    Drive(pilot);
    EXPECT_GT(kit().GetAxis("Horizontal"), 0);
    EXPECT_LT(kit().GetAxis("Vertical"), 0);
    EXPECT_FALSE(kit().GetButton("ATK"));
    EXPECT_FALSE(kit().GetButton("BLOCK"));
  }
}

TEST_F(AutopilotTest, LinedUpBesideAnIdleOpponentItStandsAndSwings) {
  Place(player, {200 - Autopilot::kStrikeSpacing, kFloorY});
  Place(bot, {200, kFloorY});
  Autopilot pilot(*input.source, 4, 3);
  int presses = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Drive(pilot);
    EXPECT_EQ(kit().GetAxis("Horizontal"), 0);
    if (kit().GetButtonDown("ATK")) ++presses;
  }
  EXPECT_GE(presses, 1);
}

TEST_F(AutopilotTest, SkilledPilotsBlockIncomingAttacksMoreOften) {
  // Each trial: the opponent starts a combo right beside the pilot; did the pilot raise its block?
  auto blocks = [&](int skill) {
    int raised = 0;
    for (int trial = 0; trial < 40; ++trial) {
      Place(player, {200 - Autopilot::kStrikeSpacing, kFloorY});
      Place(bot, {200, kFloorY});
      bot->ChangeState(StateID::IDLE_STATE);
      Autopilot pilot(*input.source, skill, static_cast<std::uint64_t>(trial));
      input.source->Clear();
      Drive(pilot);
      bot->ChangeState(StateID::ATTACK_COMBO_0_STATE);
      bool held = false;
      for (int frame = 0; frame < 40 && !held; ++frame) {
        Drive(pilot);
        held = kit().GetButton("BLOCK");
      }
      if (held) ++raised;
    }
    return raised;
  };
  const int clumsy = blocks(0);
  const int expert = blocks(4);
  EXPECT_GT(expert, clumsy + 10);
  EXPECT_GE(expert, 20);
}

TEST_F(AutopilotTest, OnlyTheSkilledPilotsSpendTheirKi) {
  // Far from an idle opponent with a full bar: count the ki buttons pressed over 10 s (a tap of
  // the charge button at a full bar is the power-up).
  auto kiPresses = [&](int skill) {
    Place(player, {-400, 200});
    Place(bot, {300, kFloorY});
    player->ChangeState(StateID::IDLE_STATE);
    player->SetKI(player->maxKI);
    Autopilot pilot(*input.source, skill, 5);
    input.source->Clear();
    int presses = 0;
    for (int frame = 0; frame < 600; ++frame) {
      Drive(pilot);
      for (const char* button : {"KI", "SPECIAL", "TRANSFORM_POWER", "CHARGE"})
        presses += kit().GetButtonDown(button) ? 1 : 0;
      player->SetKI(player->maxKI);
    }
    return presses;
  };
  EXPECT_EQ(kiPresses(0), 0);
  EXPECT_EQ(kiPresses(1), 0);
  EXPECT_GT(kiPresses(3), 0);
  EXPECT_GT(kiPresses(4), kiPresses(2));
}

TEST_F(AutopilotTest, LockedInAStruggleItTapsTheScreenAfterWatchingTheBarAWhile) {
  // The tap stops the struggle's power bar; a beam that is not locked is left alone.
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked);
    Place(player, {-200, 200});
    Place(bot, {200, 200});
    player->SetKI(player->maxKI);
    player->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    auto* ultimate = dynamic_cast<UltimateSkillStateBase*>(player->currentState);
    ASSERT_NE(ultimate, nullptr);
    ultimate->m_IsHitOtherUltimate = locked;
    Autopilot pilot(*input.source, 3, 7);
    input.source->Clear();
    int firstTap = -1;
    for (int frame = 0; frame < 120 && firstTap < 0; ++frame) {
      Drive(pilot);
      if (kit().GetButtonDown("SCREEN_TAB")) firstTap = frame;
      for (const char* button : {"ATK", "KI", "SPECIAL", "TRANSFORM_POWER", "CHARGE", "TELEPORT"})
        EXPECT_FALSE(kit().GetButton(button)) << button;
    }
    if (locked) {
      EXPECT_GE(firstTap, 39);
      EXPECT_LE(firstTap, 60);
    } else {
      EXPECT_EQ(firstTap, -1);
    }
  }
}

TEST_F(AutopilotTest, ItLetsGoOfEverythingOnceTheFightIsOver) {
  Place(player, {-300, 200});
  Place(bot, {200, kFloorY});
  Autopilot pilot(*input.source, 2, 3);
  input.source->Press("CHARGE");
  Drive(pilot);
  player->OnWin();
  Drive(pilot);
  EXPECT_EQ(kit().GetAxis("Horizontal"), 0);
  EXPECT_EQ(kit().GetAxis("Vertical"), 0);
  for (const char* button : {"ATK", "BLOCK", "CHARGE", "TELEPORT"})
    EXPECT_FALSE(kit().GetButton(button)) << button;
}

}  // namespace
}  // namespace fighter_test
