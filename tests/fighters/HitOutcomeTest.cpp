// A blow decided once into its outcome record, the record applied and traced as decided, and the
// follow-ups (a counter's strike back, a fatal blow's death) run after the resolution that raised
// them, before the blow's call returns.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FighterTestKit.h"
#include "engine/core/Time.h"
#include "fighters/HitOutcome.h"

namespace fighter_test {
namespace {

// A fighter that writes its death handler's calls into `events` and the follow-up step they ran in.
template <typename Fighter>
class Mortal : public Fighter {
 public:
  // Null until Build points it at the fixture's list, so a death before that is counted but not
  // logged.
  std::vector<std::string>* events = nullptr;
  int deaths = 0;
  // Starts at -1 so that "never died" stays distinct from step 0, the value read when a death runs
  // outside a blow's resolution.
  int stepAtDeath = -1;
  // Records before handing over to the base handler, so the "death" line comes ahead of the lines
  // the base handler causes: the winner's state, the end of the battle and the loser's DEAD_STATE.
  void OnDead() override {
    ++deaths;
    stepAtDeath = HitFollowUps::CurrentStep();
    if (events != nullptr) events->push_back("death " + std::string(this->gameObject()->name()));
    Fighter::OnDead();
  }
};

class HitOutcomeTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    battle.pushData = {PushData{PushType::NORMAL_HIT, 300, 2, 0.2f},
                       PushData{PushType::HARD_HIT, 500, 1, 0.5f}};
  }

  // Both fighters of the form "Hitter" (damage 1.5), idle states replaced by probes.
  void Build() {
    // Kept apart from SetUp so that a test can still change the battle first. The casts below are
    // valid because these template arguments make both fighters Mortal; the inherited pointers
    // know them just as PlayerControl and NpcControl.
    BuildFighters<Mortal<PlayerControl>, Mortal<NpcControl>>("TestHitter", "TestHitter");
    Probe(player, StateID::IDLE_STATE);
    Probe(bot, StateID::IDLE_STATE);
    static_cast<Mortal<PlayerControl>*>(player)->events = &events;
    static_cast<Mortal<NpcControl>*>(bot)->events = &events;
  }

  // Records hits (with the follow-up step they were traced in), HP, state entries and the end.
  void Listen() {
    // Call this after the stance and HP are prepared, otherwise those changes land in the expected
    // sequence. Both callbacks capture the fixture, and the base TearDown empties the trace sink
    // before the fixture goes away.
    battle.onEndFight = [this](bool) { events.push_back("battleEnd"); };
    BattleTrace::SetSink([this](const engine::Json& record) {
      const std::string event = record.at("event").get<std::string>();
      const std::string fighter = record.at("fighter").get<std::string>();
      if (event == "hit") {
        events.push_back("hit " + record.at("indexName").get<std::string>() + " " +
                         record.at("result").get<std::string>());
        hits.push_back(record);
        // Read inside the sink because the step is back at 0 once the blow's call has returned.
        hitSteps.push_back(HitFollowUps::CurrentStep());
      } else if (event == "hp") {
        events.push_back("hp " + fighter + " " + std::to_string(record.at("hp").get<int>()));
      } else if (event == "state") {
        events.push_back("state " + fighter + " " + record.at("stateName").get<std::string>());
      }
    });
  }

  std::vector<std::string> events;
  // Filled together with hitSteps: entry i of one belongs to entry i of the other.
  std::vector<engine::Json> hits;
  std::vector<int> hitSteps;
};

// Mostly how the victim stands when the blow comes. PUSHED_INTO_COMBO sets both sides, the
// attacker in its push move and the victim in a combo attack, and TRAINING is a game mode chosen
// before the fighters are built.
enum class Stance { IDLE, BLOCKING, COUNTER_OPEN, STRUCK_HARD, PUSHED_INTO_COMBO, FALLEN, TRAINING };

struct OutcomeCase {
  const char* name;
  HitDataIndexName hit;
  Stance stance;
  int victimHp;  // 0: as built
  bool stopsAtAttacker;
  // What the attacker is told can differ from what happens to the victim: a BROKEN hit on a
  // blocker reads BLOCKED here while the result is LANDED, and a hit on a fallen victim reads
  // LANDED while the result is DROPPED.
  HitResult attackerSees;
  HitResult result;
  // The hit's factor times the form's damage of 1.5, as a whole number: 20 × 1.5 = 30, and 3 × 1.5
  // = 4.5 is recorded as 4. It is not cut to the HP left, so the fatal case keeps 4 against 3 HP.
  int damage;
  bool fatal;
  StateID reaction;
  // True where the victim already is in the state it would react with, as with a HARD hit on a
  // fighter in HIT_HARD_STATE.
  bool refreshReaction;
  bool strikesBack;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

// "Hitter": ATK_COMBO_1 NORMAL ×3, ATK_COMBO_2 HARD ×20, ATK_COMBO_3 BROKEN ×4, all counterable;
// SPECIAL_SKILL_END is not in the form.
const OutcomeCase kOutcomes[] = {
    {"push_into_combo", HitDataIndexName::ATK_COMBO_1, Stance::PUSHED_INTO_COMBO, 0, true, HitResult::DROPPED,
     HitResult::DROPPED, 0, false, StateID::NULL_STATE, false, false},
    {"missing_hit", HitDataIndexName::SPECIAL_SKILL_END, Stance::IDLE, 0, true, HitResult::DROPPED,
     HitResult::DROPPED, 0, false, StateID::NULL_STATE, false, false},
    {"fallen_victim", HitDataIndexName::ATK_COMBO_1, Stance::FALLEN, 0, false, HitResult::LANDED,
     HitResult::DROPPED, 0, false, StateID::NULL_STATE, false, false},
    {"blocked", HitDataIndexName::ATK_COMBO_2, Stance::BLOCKING, 0, false, HitResult::BLOCKED,
     HitResult::BLOCKED, 0, false, StateID::NULL_STATE, false, false},
    {"countered", HitDataIndexName::ATK_COMBO_1, Stance::COUNTER_OPEN, 0, false, HitResult::COUNTERED,
     HitResult::COUNTERED, 0, false, StateID::NULL_STATE, false, true},
    {"landed", HitDataIndexName::ATK_COMBO_1, Stance::IDLE, 0, false, HitResult::LANDED, HitResult::LANDED, 4,
     false, StateID::HIT_NORMAL_STATE, false, false},
    {"landed_on_a_struck_fighter", HitDataIndexName::ATK_COMBO_2, Stance::STRUCK_HARD, 0, false,
     HitResult::LANDED, HitResult::LANDED, 30, false, StateID::HIT_HARD_STATE, true, false},
    {"broken_through_block", HitDataIndexName::ATK_COMBO_3, Stance::BLOCKING, 0, false, HitResult::BLOCKED,
     HitResult::LANDED, 6, false, StateID::HIT_NORMAL_STATE, false, false},
    {"fatal", HitDataIndexName::ATK_COMBO_1, Stance::IDLE, 3, false, HitResult::LANDED, HitResult::LANDED, 4,
     true, StateID::HIT_NORMAL_STATE, false, false},
    {"training", HitDataIndexName::ATK_COMBO_2, Stance::TRAINING, 0, false, HitResult::LANDED,
     HitResult::LANDED, 0, false, StateID::HIT_HARD_STATE, false, false},
};

class OutcomeTableTest : public HitOutcomeTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Gets the record from DecideBlow without applying it, then lets HitOpponent deliver the same blow
// from the unchanged situation. The record is not passed on, so the trace and the HP loss show
// that the delivered blow came out as the inspected one.
TEST_P(OutcomeTableTest, TheBlowIsDecidedOnceThenAppliedAndTracedAsDecided) {
  const OutcomeCase& c = GetParam();
  if (c.stance == Stance::TRAINING) battle.gameMode = GameMode::TRANING;
  Build();
  Probe(player, StateID::ATTACK_COMBO_1_STATE);
  player->ChangeState(StateID::ATTACK_COMBO_1_STATE);
  // Each stance is entered through a probe, which puts the fighter in the right state without
  // running that state's own logic.
  switch (c.stance) {
    case Stance::BLOCKING:
      Probe(bot, StateID::BLOCK_STATE);
      bot->ChangeState(StateID::BLOCK_STATE);
      break;
    case Stance::COUNTER_OPEN:
      Probe(bot, StateID::COUNTER_STATE);
      bot->ChangeState(StateID::COUNTER_STATE);
      // Set by hand because the probe's EnterState does not open the counter window as the real
      // stance does.
      bot->canCounterAtk = true;
      break;
    case Stance::STRUCK_HARD:
      Probe(bot, StateID::HIT_HARD_STATE);
      bot->ChangeState(StateID::HIT_HARD_STATE);
      break;
    case Stance::PUSHED_INTO_COMBO:
      Probe(player, StateID::PUSH_MOVE_STATE);
      player->ChangeState(StateID::PUSH_MOVE_STATE);
      Probe(bot, StateID::ATTACK_COMBO_2_STATE);
      bot->ChangeState(StateID::ATTACK_COMBO_2_STATE);
      break;
    case Stance::FALLEN:
      bot->SetHP(0);
      break;
    case Stance::IDLE:
    case Stance::TRAINING:
      break;
  }
  // Zero must be skipped here: SetHP(0) would kill the victim instead of leaving its built HP.
  if (c.victimHp > 0) bot->SetHP(c.victimHp);
  player->SetHitDataIndex(c.hit);
  Listen();
  // Needed even though Listen has just started: in the FALLEN case SetHP(0) has already run the
  // death handler, which writes to this list without the trace.
  events.clear();
  const int hp = bot->HP();
  const StateID stance = bot->currentStateID();

  const HitOutcome outcome = DecideBlow(*player);

  EXPECT_EQ(outcome.index, c.hit);
  EXPECT_EQ(outcome.stopsAtAttacker, c.stopsAtAttacker);
  EXPECT_EQ(outcome.attackerSees, c.attackerSees);
  EXPECT_EQ(outcome.result, c.result);
  EXPECT_EQ(outcome.damage, c.damage);
  EXPECT_EQ(outcome.fatal, c.fatal);
  EXPECT_EQ(outcome.reaction, c.reaction);
  EXPECT_EQ(outcome.refreshReaction, c.refreshReaction);
  // Compares pointers: the record refers to the victim's own COUNTER hit data, and null means no
  // strike back.
  EXPECT_EQ(outcome.strikeBack, c.strikesBack ? bot->GetHitData(HitDataIndexName::COUNTER) : nullptr);
  // Deciding changes nothing.
  EXPECT_EQ(bot->HP(), hp);
  EXPECT_EQ(bot->currentStateID(), stance);
  EXPECT_TRUE(events.empty());

  player->HitOpponent({20, 80, 0});

  // Dropped blows are traced too, so every case has a first record. Just that one is checked,
  // since a countered blow is followed by the record of its strike back.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].at("result"), HitResultName(c.result));
  EXPECT_EQ(hits[0].at("damage"), c.damage);
  // The loss stops at the HP left: the fatal case decides 4 damage against 3 HP and takes 3.
  EXPECT_EQ(hp - bot->HP(), std::min(c.damage, hp));
  // Fatal is tested first because that record still names a hit reaction, HIT_NORMAL_STATE, but
  // the death follow-up has moved the victim on to DEAD_STATE by the time the call returns.
  if (c.fatal) {
    EXPECT_EQ(bot->currentStateID(), StateID::DEAD_STATE);
  } else if (c.reaction != StateID::NULL_STATE) {
    EXPECT_EQ(bot->currentStateID(), c.reaction);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutcomeTableTest, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

struct CounterCase {
  const char* name;
  bool attackerCountersBack;  // the attacker's own stance is open too
  std::vector<std::string> hits;
  std::vector<int> steps;  // the follow-up step each hit was traced in
};
void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.name;
}

class CounterFollowUpTest : public HitOutcomeTest, public ::testing::WithParamInterface<CounterCase> {};

// With one open stance the bot's strike back lands on the player. With both open, the player
// counters that strike and its own lands on the bot, which ends the chain at step 3.
TEST_P(CounterFollowUpTest, AStrikeBackRunsAfterTheCounteredResolutionHasReturned) {
  const CounterCase& c = GetParam();
  Build();
  Probe(player, StateID::COUNTER_STATE);
  Probe(bot, StateID::COUNTER_STATE);
  if (c.attackerCountersBack) {
    player->ChangeState(StateID::COUNTER_STATE);
    player->canCounterAtk = true;
  } else {
    Probe(player, StateID::ATTACK_COMBO_1_STATE);
    player->ChangeState(StateID::ATTACK_COMBO_1_STATE);
  }
  bot->ChangeState(StateID::COUNTER_STATE);
  bot->canCounterAtk = true;
  player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  Listen();
  // No tick happens between here and the checks, so a strike back put off to a later frame would
  // show up as a different frame number.
  const auto frame = engine::Time::frameCount();

  player->HitOpponent({20, 80, 0});

  std::vector<std::string> traced;
  for (const std::string& e : events) {
    // Keeps the lines that begin with "hit "; the list also holds HP and state lines.
    if (e.rfind("hit ", 0) == 0) traced.push_back(e);
  }
  EXPECT_EQ(traced, c.hits);
  // Each strike back is a step of its own, run once the blow it answers has been applied.
  EXPECT_EQ(hitSteps, c.steps);
  for (const engine::Json& hit : hits)
    EXPECT_EQ(hit.at("frame"), frame);
  EXPECT_EQ(HitFollowUps::CurrentStep(), 0);
  // Applied before the blow's call returned.
  BaseCharacter* struck = c.attackerCountersBack ? static_cast<BaseCharacter*>(bot) : player;
  // The fighter hit by the last strike of the chain: the player after one counter, the bot after
  // two.
  EXPECT_EQ(struck->currentStateID(), StateID::HIT_HARD_STATE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CounterFollowUpTest,
    ::testing::Values(
        CounterCase{"Countered", false, {"hit ATK_COMBO_1 countered", "hit COUNTER landed"}, {1, 2}},
        CounterCase{"CounteredBack",
                    true,
                    {"hit ATK_COMBO_1 countered", "hit COUNTER countered", "hit COUNTER landed"},
                    {1, 2, 3}}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

struct DeathCase {
  const char* name;
  bool botStrikes;
  bool countered;  // the victim counters, and its strike back is the fatal one
  // The complete list in exact order. The winner's WIN_STATE comes before "battleEnd" when the bot
  // falls and after it when the player falls, so the two orders are not interchangeable.
  std::vector<std::string> events;
  int deathStep;
};
void PrintTo(const DeathCase& c, std::ostream* os) {
  *os << c.name;
}

class DeathFollowUpTest : public HitOutcomeTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathFollowUpTest, AFatalBlowRunsTheDeathHandlerOnceAfterTheResolution) {
  const DeathCase& c = GetParam();
  Build();
  // The cast gives both branches a common type; PlayerControl and NpcControl pointers do not
  // convert to each other.
  BaseCharacter* striker = c.botStrikes ? static_cast<BaseCharacter*>(bot) : player;
  BaseCharacter* victim = c.botStrikes ? static_cast<BaseCharacter*>(player) : bot;
  BaseCharacter* loser = c.countered ? striker : victim;
  // Low enough for one blow, as ATK_COMBO_1 takes 4. Set before Listen so that this change adds no
  // "hp" line to the expected events.
  loser->SetHP(3);
  if (c.countered) {
    Probe(victim, StateID::COUNTER_STATE);
    victim->ChangeState(StateID::COUNTER_STATE);
    victim->canCounterAtk = true;
  }
  striker->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
  Listen();

  striker->HitOpponent({20, 80, 0});

  EXPECT_EQ(events, c.events);
  int deaths = 0;
  int step = -1;
  // The two Mortal types share no base that holds the counters, so the loser's real type is looked
  // up first. The other branch relies on Build having made the bot a Mortal<NpcControl>.
  if (auto* mortal = dynamic_cast<Mortal<PlayerControl>*>(loser)) {
    deaths = mortal->deaths;
    step = mortal->stepAtDeath;
  } else {
    deaths = static_cast<Mortal<NpcControl>*>(loser)->deaths;
    step = static_cast<Mortal<NpcControl>*>(loser)->stepAtDeath;
  }
  EXPECT_EQ(deaths, 1);
  // A step of its own, right after the one of the fatal hit.
  EXPECT_EQ(step, c.deathStep);
  // A plain fatal hit is traced in step 1 and the death runs in step 2; after a counter the strike
  // back is step 2 and the death step 3.
  EXPECT_EQ(hitSteps.back() + 1, c.deathStep);
  EXPECT_TRUE(loser->IsDead());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeathFollowUpTest,
    ::testing::Values(DeathCase{"BotFalls",
                                false,
                                false,
                                {"hit ATK_COMBO_1 landed", "hp NPC_Hitter 0", "death NPC_Hitter",
                                 "state Player_Hitter WIN_STATE", "battleEnd", "state NPC_Hitter DEAD_STATE"},
                                2},
                      DeathCase{"PlayerFalls",
                                true,
                                false,
                                {"hit ATK_COMBO_1 landed", "hp Player_Hitter 0", "death Player_Hitter",
                                 "battleEnd", "state NPC_Hitter WIN_STATE", "state Player_Hitter DEAD_STATE"},
                                2},
                      DeathCase{"StruckBackToDeath",
                                false,
                                true,
                                {"hit ATK_COMBO_1 countered", "hit COUNTER landed", "hp Player_Hitter 0",
                                 "death Player_Hitter", "battleEnd", "state NPC_Hitter WIN_STATE",
                                 "state Player_Hitter DEAD_STATE"},
                                3}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return info.param.name; });

// With no blow being resolved there is nothing to wait for: the handler has run, in step 0, and
// DEAD_STATE is entered by the time SetHP returns.
TEST_F(HitOutcomeTest, OutsideAResolutionTheHpSetterRunsTheDeathAtOnce) {
  Build();
  Listen();
  bot->SetHP(0);
  auto* mortal = static_cast<Mortal<NpcControl>*>(bot);
  EXPECT_EQ(mortal->deaths, 1);
  EXPECT_EQ(mortal->stepAtDeath, 0);
  EXPECT_EQ(bot->currentStateID(), StateID::DEAD_STATE);
}

}  // namespace
}  // namespace fighter_test
