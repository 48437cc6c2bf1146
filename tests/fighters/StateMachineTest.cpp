// The fighter state machine: transitions, the follow-up queue and the per-frame drive.

#include <gtest/gtest.h>

#include <algorithm>

#include "FighterTestKit.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "fighters/AnimationIndex.h"

namespace fighter_test {
namespace {

using StateMachineTest = FighterTest;

// Before OnStartFight a fighter stays in NULL_STATE however many frames pass. Once both fighters
// have been told to start, a single tick is enough to find them in IDLE_STATE with the idle
// animation playing. The table check relies on each filled slot holding a state that reports the
// slot's own number.
TEST_F(StateMachineTest, TheTableHoldsTheFighterStatesAndNothingRunsBeforeTheFight) {
  BuildFighters();
  for (BaseCharacter* fighter : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(bot)}) {
    for (int id = 0; id < kStateTableSize; ++id) {
      BasicState* state = fighter->GetState(static_cast<StateID>(id));
      // DEAD_STATE is the last filled slot. Slots above it must stay null, because transitions to
      // them are expected to be refused.
      if (id <= static_cast<int>(StateID::DEAD_STATE)) {
        ASSERT_NE(state, nullptr) << "slot " << id;
        EXPECT_EQ(state->ID(), static_cast<StateID>(id));
      } else {
        EXPECT_EQ(state, nullptr) << "slot " << id;
      }
    }
    // The lookup has to answer null for MAX as well, so a caller can test the result instead of
    // checking the id first.
    EXPECT_EQ(fighter->GetState(StateID::MAX), nullptr);
    EXPECT_EQ(fighter->currentStateID(), StateID::NULL_STATE);
    // The combo steps are separate objects, so data kept in one step's state does not spill into
    // another.
    EXPECT_NE(fighter->GetState(StateID::ATTACK_COMBO_0_STATE),
              fighter->GetState(StateID::ATTACK_COMBO_3_STATE));
  }
  Tick(30);
  EXPECT_EQ(player->currentStateID(), StateID::NULL_STATE);
  EXPECT_EQ(bot->currentStateID(), StateID::NULL_STATE);

  player->OnStartFight();
  bot->OnStartFight();
  Tick();
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
  EXPECT_EQ(bot->currentStateID(), StateID::IDLE_STATE);
  EXPECT_TRUE(player->animator->IsPlaying(AnimationIndex::IDLE));
}

// One row of the transition table. An empty expectedLog stands for a refused change: no exit, no
// enter, and the fighter stays in the state it had.
struct TransitionCase {
  const char* name;
  StateID from;
  StateID to;
  bool dead;
  std::vector<std::string> expectedLog;
  StateID expectedCurrent;
  bool expectAlert;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the struct's raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) {
  *os << c.name;
}

class TransitionTest : public FighterTest, public ::testing::WithParamInterface<TransitionCase> {};

// The test makes one setup change into `from`, wipes the traces of it, then makes the change under
// test and compares the log, the current state, the opponent's alerts and the queue.
TEST_P(TransitionTest, ChangeStateExitsEntersAndTellsTheOpponent) {
  const TransitionCase& c = GetParam();
  BuildFighters();
  // Both states used by the rows are replaced by probes before the first change. The cast of
  // currentState to ProbeState further down is valid only because of this.
  Probe(player, StateID::IDLE_STATE);
  Probe(player, StateID::ATTACK_COMBO_0_STATE);
  player->ChangeState(c.from);
  player->queueState = StateID::DASH_ATTACK_STATE;
  auto queued = std::make_shared<DashSatetParam>(Direction::UP, 0.2f);
  player->queueParam = queued;
  // The setup change also alerts the bot's brain and writes to the log. Both are cleared so that
  // the expectations cover the tested change alone.
  Brain()->ResetAlertData();
  log.clear();
  // The flag is set after the setup change, because a dead fighter refuses transitions and would
  // not have reached `from`.
  player->_isDead = c.dead;

  auto param = std::make_shared<AtkStateParam>(true, false);
  player->ChangeState(c.to, param);

  EXPECT_EQ(log, c.expectedLog);
  EXPECT_EQ(player->currentStateID(), c.expectedCurrent);
  // An accepted change gives the bot exactly one alert, carrying the id of the state entered. A
  // refused one gives none.
  EXPECT_EQ(Brain()->alerts, c.expectAlert ? std::vector<StateID>{c.to} : std::vector<StateID>{});
  // Transitions never touch the queue.
  EXPECT_EQ(player->queueState, StateID::DASH_ATTACK_STATE);
  EXPECT_EQ(player->queueParam, queued);
  if (!c.expectedLog.empty()) {
    // Comparing shared pointers checks identity: the state must receive the very object passed in,
    // not a copy. Refused rows skip this, since their probe was last entered by the setup change.
    EXPECT_EQ(static_cast<ProbeState*>(player->currentState)->lastEnterParam, param);
  }
}

// The log numbers are state ids: 1 is IDLE_STATE and 12 is ATTACK_COMBO_0_STATE. Changing to the
// current state is a full restart, so it logs "exit 12" and then "enter 12". The empty slot must
// be detected before the old state exits, or "exit 1" would appear in the log.
INSTANTIATE_TEST_SUITE_P(Cases, TransitionTest,
                         ::testing::Values(TransitionCase{"ToAnotherState",
                                                          StateID::IDLE_STATE,
                                                          StateID::ATTACK_COMBO_0_STATE,
                                                          false,
                                                          {"exit 1", "enter 12"},
                                                          StateID::ATTACK_COMBO_0_STATE,
                                                          true},
                                           TransitionCase{"ToTheSameState",
                                                          StateID::ATTACK_COMBO_0_STATE,
                                                          StateID::ATTACK_COMBO_0_STATE,
                                                          false,
                                                          {"exit 12", "enter 12"},
                                                          StateID::ATTACK_COMBO_0_STATE,
                                                          true},
                                           TransitionCase{"ToAnEmptySlot",
                                                          StateID::IDLE_STATE,
                                                          static_cast<StateID>(24),
                                                          false,
                                                          {},
                                                          StateID::IDLE_STATE,
                                                          false},
                                           TransitionCase{"WhileDead",
                                                          StateID::IDLE_STATE,
                                                          StateID::ATTACK_COMBO_0_STATE,
                                                          true,
                                                          {},
                                                          StateID::IDLE_STATE,
                                                          false}),
                         [](const ::testing::TestParamInfo<TransitionCase>& info) {
                           // The name becomes part of the test's name, where GoogleTest accepts no
                           // spaces or punctuation, so the row names are written as one word.
                           return std::string(info.param.name);
                         });

// ChangeQueueState performs an ordinary transition with the queued id and parameter, then resets
// the queue to NULL_STATE and a null parameter. Without the reset, the same follow-up could be
// entered again.
TEST_F(StateMachineTest, TheQueuedStateIsEnteredWithItsParameterAndTheQueueEmpties) {
  BuildFighters();
  Probe(player, StateID::DASH_STATE);
  ProbeState* dashAttack = Probe(player, StateID::DASH_ATTACK_STATE);
  auto dash = std::make_shared<DashSatetParam>(Direction::RIGHT_UP, 0.15f);
  player->queueState = StateID::DASH_ATTACK_STATE;
  player->queueParam = dash;
  player->ChangeState(StateID::DASH_STATE, dash);
  Brain()->ResetAlertData();
  log.clear();

  player->ChangeQueueState();

  // 10 is DASH_STATE and 11 is DASH_ATTACK_STATE, so the current state exits before the queued one
  // enters, as in a direct change.
  EXPECT_EQ(log, (std::vector<std::string>{"exit 10", "enter 11"}));
  EXPECT_EQ(player->currentStateID(), StateID::DASH_ATTACK_STATE);
  EXPECT_EQ(dashAttack->lastEnterParam, dash);
  EXPECT_EQ(player->queueState, StateID::NULL_STATE);
  EXPECT_EQ(player->queueParam, nullptr);
}

// The queue is emptied only when the transition goes through. If it is refused, both the id and
// its parameter must survive.
TEST_F(StateMachineTest, ADeadFighterOrAnEmptyQueuedSlotLeavesTheQueueAlone) {
  struct Case {
    const char* name;
    StateID queued;
    bool dead;
  };
  for (const Case& c : {Case{"dead", StateID::ATTACK_STRONG_STATE, true},
                        Case{"empty slot", static_cast<StateID>(27), false}}) {
    SCOPED_TRACE(c.name);
    BuildFighters();
    Probe(player, StateID::PUSH_MOVE_STATE);
    player->ChangeState(StateID::PUSH_MOVE_STATE);
    log.clear();
    auto push = std::make_shared<PushMoveSatetParam>(PushType::STRONG_MOVE);
    player->queueState = c.queued;
    player->queueParam = push;
    // Death is set last, so the change into PUSH_MOVE_STATE above still succeeds and the log shows
    // what ChangeQueueState alone does.
    player->_isDead = c.dead;

    player->ChangeQueueState();

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(player->currentStateID(), StateID::PUSH_MOVE_STATE);
    EXPECT_EQ(player->queueState, c.queued);
    EXPECT_EQ(player->queueParam, push);
  }
}

TEST_F(StateMachineTest, ANewStateDecidesInTheFrameThatEnteredIt) {
  BuildFighters();
  for (BaseCharacter* fighter : {static_cast<BaseCharacter*>(player), static_cast<BaseCharacter*>(bot)}) {
    ProbeState* idle = Probe(fighter, StateID::IDLE_STATE);
    Probe(fighter, StateID::MOVE_STATE);
    fighter->ChangeState(StateID::IDLE_STATE);
    // The callback switches state from inside the running state's own excuse step, which is where
    // a state decides to leave.
    idle->onExcuse = [fighter] { fighter->ChangeState(StateID::MOVE_STATE); };
  }
  log.clear();
  Tick();
  // The check step goes to whichever state is current after the excuse step, hence "check 2" and
  // no "check 1". Holding on to the state from the start of the frame would run the check on a
  // state that has already exited.
  const std::vector<std::string> oneFighter = {"excuse 1", "exit 1", "enter 2", "check 2"};
  std::vector<std::string> expected = oneFighter;
  // Both fighters write to the same log, so two unbroken copies of the sequence show that one
  // fighter finishes these steps before the other begins.
  expected.insert(expected.end(), oneFighter.begin(), oneFighter.end());
  EXPECT_EQ(log, expected);
}

TEST_F(StateMachineTest, ThePlayersMovesReachTheBotsStatesInTheSameFrameAndAreGoneAfterIt) {
  BuildFighters();
  ProbeState* botIdle = Probe(bot, StateID::IDLE_STATE);
  bot->ChangeState(StateID::IDLE_STATE);
  Brain()->ResetAlertData();
  std::vector<bool> seen;
  // The bot's idle state looks for the player's strong attack among the alerts at the moment it
  // would decide how to react.
  botIdle->onExcuse = [this, &seen] {
    const std::vector<StateID>& alerts = Brain()->alerts;
    seen.push_back(std::find(alerts.begin(), alerts.end(), StateID::ATTACK_STRONG_STATE) != alerts.end());
  };

  // The change is made before any tick, so its alert has to last into the first frame. The second
  // frame must no longer see it, which gives {true, false}.
  player->ChangeState(StateID::ATTACK_STRONG_STATE);
  Tick(2);

  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Brain()->alerts.empty());
}

TEST_F(StateMachineTest, ThePlayersStateReadsThisFramesInput) {
  engine::TouchControls controls;
  controls.RegisterNames(GameControls());
  auto& source = controls.AddSource<engine::ProgrammableSource>();
  // The controls live on this test's stack, so the current pointer must be reset before the
  // function returns or it would dangle.
  engine::TouchControls::SetCurrent(&controls);
  BuildFighters();
  ProbeState* idle = Probe(player, StateID::IDLE_STATE);
  player->ChangeState(StateID::IDLE_STATE);
  std::vector<bool> attacks;
  // The attack flag is sampled from inside the state, which shows that the input was read before
  // the state ran.
  idle->onExcuse = [this, &attacks] { attacks.push_back(player->inputCtr.attack); };
  source.SetAxis("Horizontal", 0.5f);
  source.Press("ATK");
  for (int i = 0; i < 3; ++i) {
    // The controls are updated before the tick, so the fighter reads this frame's input and not
    // the last one's.
    controls.Update();
    Tick();
  }
  engine::TouchControls::SetCurrent(nullptr);
  // One press yields the attack flag for a single frame, even though nothing releases the button
  // here.
  EXPECT_EQ(attacks, (std::vector<bool>{true, false, false}));
  // An axis value of 0.5 arrives as a full 1.0, so a half push moves as far as a full one. Unlike
  // the press, the axis still holds after three frames.
  EXPECT_FLOAT_EQ(player->inputCtr.moveX, 1.0f);
  EXPECT_FLOAT_EQ(player->inputCtr.moveY, 0.0f);
}

TEST_F(StateMachineTest, AttackAnimationsSelectTheHitData) {
  BuildFighters();
  ProbeState* strong = Probe(player, StateID::ATTACK_STRONG_STATE);
  player->ChangeState(StateID::ATTACK_STRONG_STATE);
  player->PlayAnimation(AnimationIndex::SUPER_ATK);

  Tick(6);  // past the event at 0.05 s
  EXPECT_EQ(player->currentHitDataIndex, HitDataIndexName::STRONG_ATK_WEAK_1);
  // The first event changes the hit data without refreshing the state. By the second event there
  // has been exactly one refresh, with a null parameter.
  EXPECT_EQ(strong->refreshCount, 0);
  Tick(10);  // past the event at 0.2 s
  EXPECT_EQ(player->currentHitDataIndex, HitDataIndexName::STRONG_ATK_END);
  EXPECT_EQ(strong->refreshCount, 1);
  EXPECT_EQ(strong->lastRefreshParam, nullptr);
}

TEST_F(StateMachineTest, GetHitDataFindsTheFirstEntryOfAnIndex) {
  BuildFighters();
  const HitData* combo = player->GetHitData(HitDataIndexName::ATK_COMBO_1);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->hitType, HitType::NORMAL);  // the later BROKEN entry of the same index is not used
  EXPECT_EQ(player->GetHitData(HitDataIndexName::COUNTER)->damageType, HitDamageType::DAMAGE_X_6);
  // An index without an entry gives null, so callers have to check the result before using it.
  EXPECT_EQ(player->GetHitData(HitDataIndexName::DASH_ATK), nullptr);
}

TEST_F(StateMachineTest, TheTraceReportsStateEntriesAndNumberChanges) {
  BuildFighters();
  std::vector<engine::Json> records;
  // The sink captures the local vector by reference, so it has to be removed before the vector
  // goes out of scope.
  BattleTrace::SetSink([&records](const engine::Json& r) { records.push_back(r); });
  player->OnStartFight();
  player->SetHP(960);
  player->SetKI(player->KI() + 5);
  BattleTrace::SetSink({});
  // This change comes after the sink is removed and must leave no record, which keeps the count at
  // three.
  player->SetHP(950);

  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["event"], "state");
  EXPECT_EQ(records[0]["fighter"], "Player_Ember");
  EXPECT_EQ(records[0]["state"], 1);
  EXPECT_EQ(records[0]["stateName"], "IDLE_STATE");
  EXPECT_TRUE(records[0].contains("frame"));
  EXPECT_TRUE(records[0].contains("time"));
  EXPECT_EQ(records[1]["event"], "hp");
  EXPECT_EQ(records[1]["hp"], 960);
  EXPECT_EQ(records[1]["maxHp"], 1000);
  // The change is the new value minus the old one: 960 - 1000 = -40. KI starts at 50, so adding 5
  // reports 55.
  EXPECT_EQ(records[1]["change"], -40);
  EXPECT_EQ(records[2]["event"], "ki");
  EXPECT_FLOAT_EQ(records[2]["ki"].get<float>(), 55.0f);
}

}  // namespace
}  // namespace fighter_test
