// The attack states of both fighters: the four combo steps, the strong attack and the dash attack.
// Hits are reported to the attacker's state the way the hit resolution does it (RefreshState with
// an AtkStateParam), and frames are 1/64 s so that the state clock lands exactly on its times.
//
// The test form "TestMelee": every combo step has changeTime 0.25 s (frame 16) and endTime 0.5 s
// (frame 32); step 0 needs no hit, step 1 needs one, step 2 needs one and dashes, step 3 needs one
// and pushes. The strong attack ends 0.5 s after its last swing; the dash attack costs 16 KI and
// has changeTime 0.25 s and endTime 0.5 s.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "engine/core/Random.h"
#include "fighters/AnimationIndex.h"
#include "fighters/states/AtkComboStates.h"
#include "fighters/states/AtkStrongStates.h"
#include "fighters/states/DashAtkStates.h"

namespace fighter_test {
namespace {

constexpr StateID kCombo0 = StateID::ATTACK_COMBO_0_STATE;
constexpr StateID kCombo1 = StateID::ATTACK_COMBO_1_STATE;
constexpr StateID kCombo2 = StateID::ATTACK_COMBO_2_STATE;
constexpr StateID kCombo3 = StateID::ATTACK_COMBO_3_STATE;
constexpr float kDashAtkCost = 16;
// KI that a combo step or dash attack gives back at its end if it landed.
constexpr float kKiHitRecover = 8;

// What the attacker is told about its swing. Hit and Block each set one flag of AtkStateParam;
// None sends nothing at all.
enum class Report { None, Hit, Block };

class AttackTest : public FighterTest {
 public:
  // The cases' set-up steps reach the fighters and their states too.
  using FighterTest::bot;
  using FighterTest::player;

  // The cast is unchecked, so the caller must name a type that the state stored under this id
  // really has.
  template <typename State>
  static State& StateOf(BaseCharacter* fighter, StateID id) {
    return *static_cast<State*>(fighter->GetState(id));
  }
  // Valid only for ids that were replaced through Probe() before; for others the unchecked cast
  // would give a pointer of the wrong type.
  static ProbeState* ProbeOf(BaseCharacter* fighter, StateID id) {
    return static_cast<ProbeState*>(fighter->GetState(id));
  }

 protected:
  void SetUp() override {
    FighterTest::SetUp();
    // Round numbers at 1/64 s a frame: NORMAL_ATTACK starts at 2 units a frame and slows by
    // 1/64 unit a frame for 16 frames; WEAK_ATTACK moves 1 unit a frame for 8 frames.
    battle.pushData = {
        {PushType::NONE, 0, 0, 0},
        {PushType::NORMAL_ATTACK, 128, 64, 0.25f},
        {PushType::WEAK_ATTACK, 64, 0, 0.125f},
        {PushType::STRONG_MOVE, 512, 1, 0.25f},
    };
    // Dash directions are drawn from this generator, so a fixed seed makes each run repeat the
    // same draws.
    engine::Random::InitState(11);
    BuildFighters("TestMelee", "TestMelee");
    GiveEveryAnimation(player);
    GiveEveryAnimation(bot);
    // Airborne, level with each other: the attack direction points straight at the opponent.
    Place(player, {-100, 200});
    Place(bot, {100, 200});
    // These are states an attack can hand over to, replaced by probes that record how they were
    // entered. DASH_STATE is left out on purpose: the last test in the file needs the real dash,
    // and tests that only inspect the hand-over probe it themselves.
    for (StateID id :
         {StateID::IDLE_STATE, StateID::MOVE_STATE, StateID::PUSH_MOVE_STATE, StateID::BLOCK_STATE,
          StateID::CHARGE_KI_STATE, StateID::POWER_UP_STATE, StateID::NORMAL_KI_SKILL_STATE}) {
      Probe(player, id);
    }
    for (StateID id : {StateID::IDLE_STATE, StateID::PUSH_MOVE_STATE})
      Probe(bot, id);
    // 50 lies between the dash attack's cost of 16 and the full 100, so by default a dash attack
    // is affordable and CHARGE does not meet the full-KI case.
    player->SetKI(50);
    bot->SetKI(50);
  }

  void Frames(int frames = 1) { TickExact(frames, &input); }

  // The report goes to whatever state is current at that moment, so it must be sent while the
  // fighter is still in the attack it belongs to.
  static void Send(BaseCharacter* fighter, Report report) {
    if (report == Report::None) return;
    fighter->currentState->RefreshState(
        std::make_shared<AtkStateParam>(report == Report::Hit, report == Report::Block));
  }

  // Frames until `fighter` leaves `id` (at most `limit`); the frame count of the leaving frame.
  int FramesUntilLeaving(BaseCharacter* fighter, StateID id, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      // The frame is run before the check, so counting starts at 1. An attack with endTime at
      // frame 32 is still current there and gives 33.
      Frames();
      if (fighter->currentStateID() != id) return frame;
    }
    // -1 equals none of the expected frame counts, so a state that never ends fails the test and
    // does not hang it.
    return -1;
  }

  ScriptedInput input;
};

// ---- Combo window

struct WindowCase {
  const char* name;
  StateID step;
  Report report;                     // sent before frame 4
  std::vector<std::string> buttons;  // in pressFrame: ATK, KI, TELEPORT tapped; BLOCK, CHARGE held
  int pressFrame;
  StateID expected;  // the state after checkFrame (pressFrame when 0)
  // The state to follow the one just entered. A step that dashes first enters DASH_STATE and keeps
  // the next combo step here.
  StateID expectedQueue = StateID::NULL_STATE;
  std::function<void(AttackTest&)> arrange = nullptr;
  float stickX = 0;
  // Set when the outcome shows only later: a press at frame 10 must still have no effect at frame
  // 32, although the window has opened by then.
  int checkFrame = 0;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.name;
}

class ComboWindowTest : public AttackTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    // Here only the entry into the dash and the queued state matter, so the real dash is kept from
    // running.
    Probe(player, StateID::DASH_STATE);
  }
};

TEST_P(ComboWindowTest, TheFirstButtonInsideTheWindowDecides) {
  const WindowCase& c = GetParam();
  player->ChangeState(c.step);
  // Runs after the step has been entered. The push case changes the step's record here and still
  // expects a push, so it counts on the record being read at the hand-over and not on entry.
  if (c.arrange) c.arrange(*this);
  input.source->SetAxis("Horizontal", c.stickX);
  const int last = std::max(c.pressFrame, c.checkFrame);
  for (int frame = 1; frame <= last; ++frame) {
    // Frame 4 lies well before the window, so the step already knows its result when the button is
    // pressed.
    if (frame == 4) Send(player, c.report);
    if (frame == c.pressFrame) {
      for (const std::string& button : c.buttons) {
        // BLOCK and CHARGE are tested as held buttons, the others as single taps.
        if (button == "BLOCK" || button == "CHARGE") {
          input.source->Press(button);
        } else {
          input.source->Tap(button);
        }
      }
    }
    Frames();
    if (frame == c.pressFrame) {
      // Held buttons are let go after the pressed frame, so that they cannot steer the later
      // frames of a case with a checkFrame. Releasing both covers whichever was pressed.
      input.source->Release("BLOCK");
      input.source->Release("CHARGE");
    }
  }
  EXPECT_EQ(player->currentStateID(), c.expected);
  EXPECT_EQ(player->queueState, c.expectedQueue);
}

// Turns step 2 from a dash step into a push step. The record is taken by reference because the
// change has to reach the state itself, and both flags change because the step would otherwise
// still ask for its dash.
void StepTwoPushesInsteadOfDashing(AttackTest& t) {
  AtkStateData& record = AttackTest::StateOf<AtkComboStateBase>(t.player, kCombo2).stateData;
  record.needDash = false;
  record.needPush = true;
}

// The cases cover the edges of the window, the need for a hit, the order among buttons pressed
// together (attack before block before charge), and requests that are refused. Fields are filled
// by position, so a case that sets stickX or checkFrame has to spell out the queue and arrange
// entries before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboWindowTest,
    ::testing::Values(
        WindowCase{"APressAtChangeTimeIsIgnored", kCombo0, Report::None, {"ATK"}, 16, kCombo0},
        WindowCase{"APressJustAfterChangeTimeGoesOn", kCombo0, Report::None, {"ATK"}, 17, kCombo1},
        WindowCase{"APressAtEndTimeStillGoesOn", kCombo0, Report::None, {"ATK"}, 32, kCombo1},
        WindowCase{"APressBeforeTheWindowIsLost",
                   kCombo0,
                   Report::None,
                   {"ATK"},
                   10,
                   kCombo0,
                   StateID::NULL_STATE,
                   nullptr,
                   0,
                   32},
        WindowCase{"AfterEndTimeTheStepGoesIdle", kCombo0, Report::None, {"ATK"}, 33, StateID::IDLE_STATE},
        WindowCase{"AfterEndTimeWithTheStickHeldItMoves",
                   kCombo0,
                   Report::None,
                   {},
                   33,
                   StateID::MOVE_STATE,
                   StateID::NULL_STATE,
                   nullptr,
                   1},
        WindowCase{"StepThreeIgnoresAttack", kCombo3, Report::Hit, {"ATK"}, 20, kCombo3},
        WindowCase{"StepThreeEndsIdleAfterAnIgnoredAttack",
                   kCombo3,
                   Report::Hit,
                   {"ATK"},
                   20,
                   StateID::IDLE_STATE,
                   StateID::NULL_STATE,
                   nullptr,
                   0,
                   33},
        WindowCase{"AMissedStepThatNeedsAHitCannotGoOn", kCombo1, Report::None, {"ATK"}, 20, kCombo1},
        WindowCase{"ABlockedStepThatNeedsAHitCannotGoOn", kCombo1, Report::Block, {"ATK"}, 20, kCombo1},
        WindowCase{"ALandedStepGoesOn", kCombo1, Report::Hit, {"ATK"}, 20, kCombo2},
        WindowCase{"ALandedStepWithADashQueuesTheNextStep",
                   kCombo2,
                   Report::Hit,
                   {"ATK"},
                   20,
                   StateID::DASH_STATE,
                   kCombo3},
        WindowCase{"ALandedStepWithAPushQueuesTheNextStep",
                   kCombo2,
                   Report::Hit,
                   {"ATK"},
                   20,
                   StateID::PUSH_MOVE_STATE,
                   kCombo3,
                   StepTwoPushesInsteadOfDashing},
        WindowCase{"AttackComesBeforeBlock", kCombo1, Report::Hit, {"ATK", "BLOCK"}, 20, kCombo2},
        WindowCase{"BlockHeld", kCombo0, Report::None, {"BLOCK"}, 20, StateID::BLOCK_STATE},
        WindowCase{
            "BlockComesBeforeCharge", kCombo0, Report::None, {"BLOCK", "CHARGE"}, 20, StateID::BLOCK_STATE},
        WindowCase{"ChargeHeld", kCombo0, Report::None, {"CHARGE"}, 20, StateID::CHARGE_KI_STATE},
        WindowCase{"ChargeWithFullKiPowersUp",
                   kCombo0,
                   Report::None,
                   {"CHARGE"},
                   20,
                   StateID::POWER_UP_STATE,
                   StateID::NULL_STATE,
                   [](AttackTest& t) {
                     // 100 is full KI. CHARGE then powers up if canPowerUp is set; the next case
                     // shows that it falls back to charging if not.
                     t.player->SetKI(100);
                     t.player->canPowerUp = true;
                   }},
        WindowCase{"ChargeWithFullKiButNoPowerUpCharges",
                   kCombo0,
                   Report::None,
                   {"CHARGE"},
                   20,
                   StateID::CHARGE_KI_STATE,
                   StateID::NULL_STATE,
                   [](AttackTest& t) {
                     t.player->SetKI(100);
                     t.player->canPowerUp = false;
                   }},
        WindowCase{"KiBlast", kCombo0, Report::None, {"KI"}, 20, StateID::NORMAL_KI_SKILL_STATE},
        WindowCase{
            "ARefusedKiBlastIsLost",
            kCombo0,
            Report::None,
            {"KI"},
            20,
            kCombo0,
            StateID::NULL_STATE,
            [](AttackTest& t) { t.ProbeOf(t.player, StateID::NORMAL_KI_SKILL_STATE)->canEnter = false; }},
        WindowCase{"TeleportStartsADashAttack",
                   kCombo0,
                   Report::None,
                   {"TELEPORT"},
                   20,
                   StateID::DASH_STATE,
                   StateID::DASH_ATTACK_STATE,
                   [](AttackTest& t) { t.bot->canBeDashAtk = true; }},
        WindowCase{
            "TeleportAgainstAnOpponentNotOpenIsLost", kCombo0, Report::None, {"TELEPORT"}, 20, kCombo0},
        WindowCase{"TeleportWithTooLittleKiIsLost",
                   kCombo0,
                   Report::None,
                   {"TELEPORT"},
                   20,
                   kCombo0,
                   StateID::NULL_STATE,
                   [](AttackTest& t) {
                     t.bot->canBeDashAtk = true;
                     // 15.5 is just under the cost of 16, and the opponent is open, so KI alone is
                     // the reason for the refusal.
                     t.player->SetKI(kDashAtkCost - 0.5f);
                   }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(AttackTest, ComboHandOversCarryTheStepsDashOrPush) {
  ProbeState* dash = Probe(player, StateID::DASH_STATE);
  player->ChangeState(kCombo2);
  Send(player, Report::Hit);
  // 19 frames and the one after the tap make frame 20, inside the window. The hit was sent first
  // because step 2 cannot go on without one.
  Frames(19);
  input.source->Tap("ATK");
  Frames();
  const auto* dashParam = dynamic_cast<const DashSatetParam*>(dash->lastEnterParam.get());
  // The cast gives null for a parameter of another type as well, so this also checks that the dash
  // received the right kind.
  ASSERT_NE(dashParam, nullptr);
  EXPECT_EQ(dashParam->dashDirection, Direction::RIGHT_UP);
  EXPECT_FLOAT_EQ(dashParam->dashTime, 0.125f);

  // Changes the same step for the second half of the test, which now has to hand over a push and
  // its type in place of a direction and a time.
  StepTwoPushesInsteadOfDashing(*this);
  player->ChangeState(kCombo2);
  Send(player, Report::Hit);
  Frames(19);
  input.source->Tap("ATK");
  Frames();
  const auto* push = dynamic_cast<const PushMoveSatetParam*>(
      ProbeOf(player, StateID::PUSH_MOVE_STATE)->lastEnterParam.get());
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->movePushType, PushType::STRONG_MOVE);
}

TEST_F(AttackTest, TheTeleportButtonInAWindowDashesInARandomDirectionOfTheEight) {
  ProbeState* dash = Probe(player, StateID::DASH_STATE);
  bot->canBeDashAtk = true;
  auto pressTeleportInWindow = [&] {
    player->SetKI(50);
    player->ChangeState(kCombo0);
    // The window opens after frame 16, so the tap is read in its first frame, 17.
    Frames(16);
    input.source->Tap("TELEPORT");
    Frames();
    EXPECT_EQ(player->currentStateID(), StateID::DASH_STATE);
    const auto* param = dynamic_cast<const DashSatetParam*>(dash->lastEnterParam.get());
    // The ASSERT macros return without a value, which a lambda returning a Direction does not
    // allow. The null check below does the early exit by hand, and NONE then makes the comparison
    // of the sets fail.
    EXPECT_NE(param, nullptr);
    if (param == nullptr) return Direction::NONE;
    EXPECT_FLOAT_EQ(param->dashTime, player->levelPowerInfo->dashAtkStateData.dashTime);
    // The dash attack is queued with the dash's own parameter.
    EXPECT_EQ(player->queueState, StateID::DASH_ATTACK_STATE);
    // Compares the pointers, so both must share one parameter object; an equal copy would not
    // pass. The dash attack thereby sees the very direction that was drawn for the dash.
    EXPECT_EQ(player->queueParam, dash->lastEnterParam);
    return param->dashDirection;
  };
  std::set<Direction> seen;
  // With eight equally likely directions, 64 draws miss a given one with a chance of about
  // (7/8)^64, or 0.0002. The seed from SetUp makes the outcome the same in each run.
  for (int i = 0; i < 64; ++i)
    seen.insert(pressTeleportInWindow());
  const std::set<Direction> all = {Direction::LEFT,     Direction::RIGHT,     Direction::UP,
                                   Direction::DOWN,     Direction::LEFT_UP,   Direction::LEFT_DOWN,
                                   Direction::RIGHT_UP, Direction::RIGHT_DOWN};
  // Equality works both ways: each of the eight directions has come up, and NONE has not.
  EXPECT_EQ(seen, all);

  // Drawn from the seeded game random: the same seed picks the same direction.
  engine::Random::InitState(99);
  const Direction first = pressTeleportInWindow();
  // The seed is set again right before the draw, because the call above has already moved the
  // generator on.
  engine::Random::InitState(99);
  EXPECT_EQ(pressTeleportInWindow(), first);
}

// ---- Combo lunge and KI

struct LungeCase {
  const char* name;
  Report report;
  int reportBeforeFrame;  // 0: no report
  int movingFrames;
};

void PrintTo(const LungeCase& c, std::ostream* os) {
  *os << c.name;
}

class ComboLungeTest : public AttackTest, public ::testing::WithParamInterface<LungeCase> {};

TEST_P(ComboLungeTest, TheStepLungesAtTheOpponentSlowingLinearlyUntilAHitOrBlockStopsIt) {
  const LungeCase& c = GetParam();
  Place(bot, {100, 400});  // up and to the right
  // Read while the bot is still up and to the right: (200, 200) from the player, or (0.71, 0.71)
  // as a unit vector. After the bot is moved below the player, a lunge that aimed again would
  // point downwards and fail the check.
  const engine::Vector3 aim = player->GetOpDirection();
  player->ChangeState(kCombo0);
  Place(bot, {100, 100});  // the direction is fixed on entry

  std::vector<engine::Vector3> steps;
  // 30 frames stay short of the step's end at 33, so any movement seen belongs to the step itself.
  for (int frame = 1; frame <= 30; ++frame) {
    if (frame == c.reportBeforeFrame) Send(player, c.report);
    const engine::Vector3 before = player->transform()->position();
    Frames();
    steps.push_back(player->transform()->position() - before);
  }
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    const float length = glm::length(steps[static_cast<std::size_t>(i)]);
    if (i >= c.movingFrames) {
      EXPECT_FLOAT_EQ(length, 0.0f);
      // Skips the division by length below, which is zero once the lunge has stopped.
      continue;
    }
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(steps[static_cast<std::size_t>(i)] / length, aim), 1.0f, 1e-4f);
    // 2 units in the first frame, then 1/64 unit less each frame (128 u/s slowing by 64 u/s²).
    EXPECT_NEAR(length, 2.0f - static_cast<float>(i) / 64.0f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ComboLungeTest,
                         ::testing::Values(LungeCase{"UntilPushTime", Report::None, 0, 16},
                                           LungeCase{"StoppedByAHit", Report::Hit, 5, 4},
                                           LungeCase{"StoppedByABlock", Report::Block, 5, 4}),
                         [](const ::testing::TestParamInfo<LungeCase>& info) {
                           return std::string(info.param.name);
                         });

// The last report decides. A block after a hit cancels the refund and a hit after a block restores
// it, while KI stops at 100: 95 + 8 gives 100, not 103.
TEST_F(AttackTest, OnlyAStepThatLandedReturnsKiWhenItEnds) {
  struct KiCase {
    const char* name;
    std::vector<Report> reports;
    float startKi;
    float expectedKi;
  };
  const std::vector<KiCase> cases = {
      {"Missed", {}, 50, 50},
      {"Landed", {Report::Hit}, 50, 50 + kKiHitRecover},
      {"Blocked", {Report::Block}, 50, 50},
      {"LandedThenBlocked", {Report::Hit, Report::Block}, 50, 50},
      {"BlockedThenLanded", {Report::Block, Report::Hit}, 50, 50 + kKiHitRecover},
      {"LandedWithFullKi", {Report::Hit}, 100, 100},
      {"LandedNearlyFull", {Report::Hit}, 95, 100},
  };
  for (const KiCase& c : cases) {
    SCOPED_TRACE(c.name);
    player->SetKI(c.startKi);
    player->ChangeState(kCombo0);
    for (Report r : c.reports) {
      Send(player, r);
      Frames();
    }
    // Each report was followed by one frame that already counts towards the step, so with two
    // reports 31 frames remain of the 33.
    EXPECT_EQ(FramesUntilLeaving(player, kCombo0), 33 - static_cast<int>(c.reports.size()));
    EXPECT_FLOAT_EQ(player->KI(), c.expectedKi);
  }
}

// ---- Bot combo

TEST_F(AttackTest, TheBotIsAskedOnceInTheFirstFrameOfTheWindow) {
  FakeBrain& brain = *Brain();
  // Asked in the first frame of the window, with the next step and what this one did.
  bot->ChangeState(kCombo1);
  Send(bot, Report::Hit);
  Frames(16);
  EXPECT_TRUE(brain.comboAsks.empty());
  Frames();
  // Stops the test if there was no ask, before the first entry is read.
  ASSERT_EQ(brain.comboAsks.size(), 1u);
  EXPECT_EQ(brain.comboAsks[0].next, kCombo2);
  EXPECT_TRUE(brain.comboAsks[0].isHitOp);
  EXPECT_FALSE(brain.comboAsks[0].isHitBlock);

  // Asked once: a blocked step that lands later in the window is not asked again; left alone
  // by the brain, the step runs out into idle.
  brain.comboAsks.clear();
  bot->ChangeState(kCombo1);
  Send(bot, Report::Block);
  Frames(20);
  // Frame 20 is inside the window, but the brain was asked at frame 17, when the step had only
  // been blocked. The recorded flags must show that earlier moment.
  Send(bot, Report::Hit);
  // 20 frames have passed, so 13 more reach the usual leaving frame, 33.
  EXPECT_EQ(FramesUntilLeaving(bot, kCombo1), 13);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
  ASSERT_EQ(brain.comboAsks.size(), 1u);
  EXPECT_FALSE(brain.comboAsks[0].isHitOp);
  EXPECT_TRUE(brain.comboAsks[0].isHitBlock);

  // Step 3, the last, asks about the end of the combo instead, once, and stays.
  bot->ChangeState(kCombo3);
  Frames(16);
  EXPECT_EQ(brain.Count("EndAtkComboThinking"), 0);
  Frames();
  EXPECT_EQ(brain.Count("EndAtkComboThinking"), 1);
  Frames(3);
  EXPECT_EQ(brain.Count("EndAtkComboThinking"), 1);
  // Still the single ask from the blocked step: step 3 has no next step to offer and adds none.
  EXPECT_EQ(brain.comboAsks.size(), 1u);
  EXPECT_EQ(bot->currentStateID(), kCombo3);
}

// ---- Strong attack

TEST_F(AttackTest, AStrongAttackLastsEndAtkTimeFromItsLastSwing) {
  struct Case {
    const char* name;
    int refreshAfter;  // frames; 0: none
    int leavingFrame;
  };
  // Without a swing the attack runs its 0.5 s and is left at frame 33. A swing after frame 30
  // starts that time again, so it is left at 30 + 33 = 63.
  for (const Case& c : {Case{"NoSwing", 0, 33}, Case{"SwingShortlyBeforeTheEnd", 30, 30 + 33}}) {
    SCOPED_TRACE(c.name);
    player->ChangeState(StateID::ATTACK_STRONG_STATE);
    Frames(c.refreshAfter);
    // Stands for a swing: a refresh without a parameter, unlike the hit and block reports, which
    // carry an AtkStateParam.
    if (c.refreshAfter > 0) player->currentState->RefreshState(nullptr);
    EXPECT_EQ(c.refreshAfter + FramesUntilLeaving(player, StateID::ATTACK_STRONG_STATE), c.leavingFrame);
    EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
  }
}

TEST_F(AttackTest, EachSwingReAimsTheStrongAttacksLunge) {
  player->ChangeState(StateID::ATTACK_STRONG_STATE);
  EXPECT_TRUE(player->animator->IsPlaying(AnimationIndex::SUPER_ATK));
  const engine::Vector3 start = player->transform()->position();
  Frames(12);  // WEAK_ATTACK: 1 unit a frame for 8 frames
  const engine::Vector3 afterFirst = player->transform()->position();
  // 64 units a second for 0.125 s make 8 units. They are purely horizontal, as both fighters start
  // level, and 12 frames are enough for the push to finish.
  EXPECT_NEAR(afterFirst.x - start.x, 8.0f, 1e-3f);
  EXPECT_NEAR(afterFirst.y - start.y, 0.0f, 1e-3f);

  // The opponent has moved straight above: the next swing lunges upwards.
  Place(bot, {afterFirst.x, 400});
  player->SetHitDataAndRefresh(HitDataIndexName::STRONG_ATK_WEAK_1);
  Frames(12);
  const engine::Vector3 afterSecond = player->transform()->position();
  EXPECT_NEAR(afterSecond.x - afterFirst.x, 0.0f, 1e-3f);
  EXPECT_NEAR(afterSecond.y - afterFirst.y, 8.0f, 1e-3f);
}

TEST_F(AttackTest, TheBotsStrongAttackAsksTheBrainAtTheEnd) {
  bot->ChangeState(StateID::ATTACK_STRONG_STATE);
  EXPECT_EQ(FramesUntilLeaving(bot, StateID::ATTACK_STRONG_STATE), 33);
  EXPECT_EQ(Brain()->Count("EndAtkStrongThinging"), 1);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);  // where the (fake) brain sent it
}

// ---- Dash attack

TEST_F(AttackTest, ADashAttackNeedsAnOpenOpponentAndKiForItsCost) {
  struct Case {
    bool open;
    float ki;
    bool expected;
  };
  // The cost is an inclusive limit: exactly 16 KI is enough, 15.9 is not, and with a closed
  // opponent even 50 does not help.
  for (const Case& c : {Case{false, 50, false}, Case{true, kDashAtkCost - 0.1f, false},
                        Case{true, kDashAtkCost, true}, Case{true, 50, true}}) {
    SCOPED_TRACE(std::to_string(c.open) + " " + std::to_string(c.ki));
    bot->canBeDashAtk = c.open;
    player->SetKI(c.ki);
    EXPECT_EQ(player->CanEnterState(StateID::DASH_ATTACK_STATE), c.expected);
  }
}

TEST_F(AttackTest, ADashAttackTakesItsCostWhenItStarts) {
  bot->canBeDashAtk = true;
  // The second round enters the state from itself and has to pay again. 16 goes down to 0 and 50
  // to 34.
  for (float ki : {kDashAtkCost, 50.0f}) {
    player->SetKI(ki);
    player->ChangeState(StateID::DASH_ATTACK_STATE);
    EXPECT_FLOAT_EQ(player->KI(), ki - kDashAtkCost);
  }
}

// Any upward direction plays the DOWN animation and any downward one the UP animation, diagonals
// included, so left and right count only without a vertical part. No direction, no parameter or
// one of another type falls back to FORWARD.
TEST_F(AttackTest, TheDashDirectionPicksTheDashAttackAnimation) {
  struct Case {
    StateParamPtr param;
    int animation;
  };
  auto dash = [](Direction d) { return std::make_shared<DashSatetParam>(d, 0.1f); };
  const std::vector<Case> cases = {
      {dash(Direction::LEFT), AnimationIndex::DASH_ATK_BACK},
      {dash(Direction::RIGHT), AnimationIndex::DASH_ATK_FORWARD},
      {dash(Direction::UP), AnimationIndex::DASH_ATK_DOWN},
      {dash(Direction::LEFT_UP), AnimationIndex::DASH_ATK_DOWN},
      {dash(Direction::RIGHT_UP), AnimationIndex::DASH_ATK_DOWN},
      {dash(Direction::DOWN), AnimationIndex::DASH_ATK_UP},
      {dash(Direction::LEFT_DOWN), AnimationIndex::DASH_ATK_UP},
      {dash(Direction::RIGHT_DOWN), AnimationIndex::DASH_ATK_UP},
      {dash(Direction::NONE), AnimationIndex::DASH_ATK_FORWARD},
      {nullptr, AnimationIndex::DASH_ATK_FORWARD},
      {std::make_shared<AtkStateParam>(true, false), AnimationIndex::DASH_ATK_FORWARD},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    player->ChangeState(StateID::IDLE_STATE);
    // Neighbouring cases often expect the same animation, so IDLE is played in between; otherwise
    // the result of the case before could pass for this one.
    player->PlayAnimation(AnimationIndex::IDLE);
    // KI is not refilled here, and eleven entries at 16 each exceed the starting 50. The test
    // therefore counts on ChangeState entering the state without the KI check that CanEnterState
    // makes.
    player->ChangeState(StateID::DASH_ATTACK_STATE, cases[i].param);
    EXPECT_EQ(player->animator->GetCurrentStateHash(), cases[i].animation);
  }
}

// kiAtEntry is the KI before the first dash attack takes its cost, and open tells whether the
// opponent can still be dash attacked when the button is pressed.
struct ChainCase {
  const char* name;
  int pressFrame;
  bool open;
  float kiAtEntry;
  StateID expected;
};

void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.name;
}

class DashAttackChainTest : public AttackTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(DashAttackChainTest, TheTeleportButtonAfterChangeTimeChainsAnotherDashAttack) {
  const ChainCase& c = GetParam();
  ProbeState* dash = Probe(player, StateID::DASH_STATE);
  bot->canBeDashAtk = true;
  player->SetKI(c.kiAtEntry);
  player->ChangeState(StateID::DASH_ATTACK_STATE);
  // The opponent is open for the first entry and takes the case's value only now, so the case
  // affects the chained attack alone.
  bot->canBeDashAtk = c.open;
  Frames(c.pressFrame - 1);
  input.source->Tap("TELEPORT");
  Frames();
  EXPECT_EQ(player->currentStateID(), c.expected);
  if (c.expected != StateID::DASH_STATE) {
    // A refused press must leave nothing queued, or a dash attack could still follow later. The
    // return keeps the checks below away from a dash that was never entered.
    EXPECT_EQ(player->queueState, StateID::NULL_STATE);
    return;
  }
  const auto* param = dynamic_cast<const DashSatetParam*>(dash->lastEnterParam.get());
  ASSERT_NE(param, nullptr);
  // This range check relies on the eight directions being consecutive enum values from LEFT to
  // RIGHT_DOWN.
  EXPECT_GE(static_cast<int>(param->dashDirection), static_cast<int>(Direction::LEFT));
  EXPECT_LE(static_cast<int>(param->dashDirection), static_cast<int>(Direction::RIGHT_DOWN));
  EXPECT_FLOAT_EQ(param->dashTime, 0.125f);
  EXPECT_EQ(player->queueState, StateID::DASH_ATTACK_STATE);
  EXPECT_EQ(player->queueParam, dash->lastEnterParam);
}

// As in the combo window, frames 17 to 32 accept the button. In KiSpent the first attack leaves 26
// - 16 = 10 KI, too little for a second; starting from 50, 34 remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, DashAttackChainTest,
    ::testing::Values(ChainCase{"AtChangeTimeIgnored", 16, true, 50, StateID::DASH_ATTACK_STATE},
                      ChainCase{"AfterChangeTime", 17, true, 50, StateID::DASH_STATE},
                      ChainCase{"AtEndTime", 32, true, 50, StateID::DASH_STATE},
                      ChainCase{"OpponentNoLongerOpen", 17, false, 50, StateID::DASH_ATTACK_STATE},
                      ChainCase{"KiSpent", 17, true, kDashAtkCost + 10, StateID::DASH_ATTACK_STATE},
                      ChainCase{"AfterEndTime", 33, true, 50, StateID::IDLE_STATE}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(AttackTest, OnlyALandedDashAttackReturnsKiWhenItEnds) {
  bot->canBeDashAtk = true;
  for (Report report : {Report::None, Report::Hit, Report::Block}) {
    player->SetKI(50);
    player->ChangeState(StateID::DASH_ATTACK_STATE);
    Send(player, report);
    EXPECT_EQ(FramesUntilLeaving(player, StateID::DASH_ATTACK_STATE), 33);
    // 50 - 16 = 34 after a miss or a block, and 34 + 8 = 42 after a hit.
    EXPECT_FLOAT_EQ(player->KI(), 50 - kDashAtkCost + (report == Report::Hit ? kKiHitRecover : 0));
  }
}

TEST_F(AttackTest, TheBotIsAskedEveryFrameAfterChangeTimeAndEndsItsTaskAtTheEnd) {
  FakeBrain& brain = *Brain();
  bot->ChangeState(StateID::DASH_ATTACK_STATE);
  Frames(16);
  EXPECT_EQ(brain.Count("DashAtkThinging"), 0);
  Frames();
  EXPECT_EQ(brain.Count("DashAtkThinging"), 1);
  Frames();
  EXPECT_EQ(brain.Count("DashAtkThinging"), 2);
  EXPECT_EQ(bot->currentStateID(), StateID::DASH_ATTACK_STATE);
  EXPECT_EQ(FramesUntilLeaving(bot, StateID::DASH_ATTACK_STATE), 33 - 18);
  // The dash attack asks in each frame from 17 to 32, which makes 16 asks, unlike a combo step
  // with its single one. In frame 33 it ends without asking and reports the end of the task.
  EXPECT_EQ(brain.Count("DashAtkThinging"), 2 + 33 - 18 - 1);
  EXPECT_EQ(brain.Count("EndCurrentTask"), 1);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
}

TEST_F(AttackTest, ATeleportFromAComboWindowEndsInTheDashAttackOfTheDrawnDirection) {
  bot->canBeDashAtk = true;
  player->ChangeState(kCombo0);
  Frames(16);
  input.source->Tap("TELEPORT");
  Frames();
  ASSERT_EQ(player->currentStateID(), StateID::DASH_STATE);
  const auto* queued = dynamic_cast<const DashSatetParam*>(player->queueParam.get());
  ASSERT_NE(queued, nullptr);
  // Copied now, because the queued parameter is consumed when the dash hands over and the pointer
  // may not outlast that.
  const Direction drawn = queued->dashDirection;
  EXPECT_FLOAT_EQ(player->KI(), 50);  // the dash itself is free

  // Runs the real dash to its end. Being greater than 0 rules out the -1 of a dash that never
  // finishes.
  EXPECT_GT(FramesUntilLeaving(player, StateID::DASH_STATE), 0);
  EXPECT_EQ(player->currentStateID(), StateID::DASH_ATTACK_STATE);
  // The animation must match the direction drawn in the combo window, which shows that the queued
  // parameter reached the dash attack.
  EXPECT_EQ(player->animator->GetCurrentStateHash(), DashAtkStateBase::AnimationFor(drawn));
  EXPECT_FLOAT_EQ(player->KI(), 50 - kDashAtkCost);
  // The fighters started 200 units apart, so the dash has to have carried the player right up to
  // the opponent.
  EXPECT_LT(glm::length(player->transform()->position() - bot->transform()->position()), 20.0f);
}

}  // namespace
}  // namespace fighter_test
