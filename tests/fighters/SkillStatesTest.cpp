// The normal blast, special skill and ultimate states of both twins, with stand-in skill objects
// that write down when they were launched, released and removed.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FakeSkill.h"
#include "FighterTestKit.h"
#include "fighters/states/NormalSkillStates.h"
#include "fighters/states/SpecialSkillStates.h"
#include "fighters/states/UltimateSkillStates.h"

namespace fighter_test {
namespace {

class SkillStatesTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    FakeSkill::Register();
    BattleTrace::SetSink([this](const engine::Json& r) {
      // Keeps hit records alone, which HitsOn later filters by victim and index name.
      if (r.value("event", "") == "hit") trace.push_back(r);
    });
    BuildFighters<Recording<PlayerControl>>("TestCaster", "TestCaster");
    player->ChangeState(StateID::IDLE_STATE);
    bot->ChangeState(StateID::IDLE_STATE);
    player->SetKI(player->maxKI);
    bot->SetKI(bot->maxKI);
  }
  // The cast is unchecked and holds because SetUp builds the player as Recording<PlayerControl>.
  Recording<PlayerControl>* Recorder() const { return static_cast<Recording<PlayerControl>*>(player); }
  template <typename State>
  State& StateOf(BaseCharacter* fighter, StateID id) {
    // Also unchecked: State must be the class, or a base of it, that the fighter holds under this
    // id.
    return static_cast<State&>(*fighter->GetState(id));
  }
  // Rounds up, so ticking the result covers at least the given time; waits added together can run
  // a little long.
  static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kExactFrame)); }

  // The stand-in skills out of the pool now, in the order they were spawned.
  std::vector<FakeSkill*> LiveSkills() const {
    std::vector<FakeSkill*> out;
    std::vector<FakeSkill*> all;
    pool->gameObject()->GetComponentsInChildren<FakeSkill>(all, true);
    for (FakeSkill* s : all) {
      // Being a child of the pool is not enough: a skill already returned is dropped here.
      if (pool->IsSpawned(s->transform())) out.push_back(s);
    }
    // Skills launched at the same time come out in no fixed order, so an index into the result has
    // meaning only when launch times differ.
    std::sort(out.begin(), out.end(),
              [](const FakeSkill* a, const FakeSkill* b) { return a->launchTime < b->launchTime; });
    return out;
  }
  // Hits of `indexName` recorded on `victim`.
  int HitsOn(const BaseCharacter* victim, std::string_view indexName) const {
    int n = 0;
    for (const engine::Json& r : trace) {
      // A record without one of the keys reads as an empty string and does not match, instead of
      // throwing.
      n += r.value("victim", "") == victim->gameObject()->name() && r.value("indexName", "") == indexName ? 1
                                                                                                          : 0;
    }
    return n;
  }
  std::vector<engine::Json> trace;
  // Needs a vector of non-zero length, so the two fighters must not stand on the same point.
  static engine::Vector3 Unit(engine::Vector3 v) { return v / glm::length(v); }
};

TEST_F(SkillStatesTest, EverySkillStateNeedsItsKiCost) {
  for (StateID id :
       {StateID::NORMAL_KI_SKILL_STATE, StateID::SPECIAL_KI_SKILL_STATE, StateID::ULTIMATE_KI_SKILL_STATE}) {
    SCOPED_TRACE(static_cast<int>(id));
    const float cost = id == StateID::NORMAL_KI_SKILL_STATE    ? 10.0f
                       : id == StateID::SPECIAL_KI_SKILL_STATE ? 40.0f
                                                               : 60.0f;
    // Just below the cost entry is refused, and exactly at it allowed. Entering then spends the
    // whole cost, which leaves 0.
    player->SetKI(cost - 0.1f);
    EXPECT_FALSE(player->CanEnterState(id));
    player->SetKI(cost);
    EXPECT_TRUE(player->CanEnterState(id));
    player->ChangeState(id);
    EXPECT_FLOAT_EQ(player->KI(), 0.0f);
    player->ChangeState(StateID::IDLE_STATE);
  }
}

TEST_F(SkillStatesTest, NormalBlastsAlternateHandsAndAimWhereTheOpponentIsWhenFired) {
  player->ChangeState(StateID::NORMAL_KI_SKILL_STATE);
  EXPECT_EQ(Recorder()->animations.back(), AnimationIndex::NORMAL_SKILL_0);
  TickExact(FramesFor(0.15f));
  ASSERT_TRUE(LiveSkills().empty());
  // Moved after the state began but before the blast, which is out by about 0.25 s. An aim taken
  // on entry would miss this new position.
  bot->transform()->SetPosition({150, 300, 0});
  TickExact(FramesFor(0.1f));
  const std::vector<FakeSkill*> fired = LiveSkills();
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_TRUE(fired[0]->released);
  const engine::Vector3 aim = Unit(bot->transform()->position() - player->transform()->position());
  EXPECT_NEAR(fired[0]->transform()->right().x, aim.x, 1e-4);
  EXPECT_NEAR(fired[0]->transform()->right().y, aim.y, 1e-4);
  TickExact(FramesFor(0.3f));
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);

  player->ChangeState(StateID::NORMAL_KI_SKILL_STATE);
  EXPECT_EQ(Recorder()->animations.back(), AnimationIndex::NORMAL_SKILL_1);
  // This second blast is cut off before firing, yet the next one uses the other hand, so the
  // alternation does not wait for a shot.
  player->ChangeState(StateID::IDLE_STATE);
  player->ChangeState(StateID::NORMAL_KI_SKILL_STATE);
  EXPECT_EQ(Recorder()->animations.back(), AnimationIndex::NORMAL_SKILL_0);
}

TEST_F(SkillStatesTest, TheBotsBlastAsksItsBrainEveryFrameOnceOver) {
  bot->ChangeState(StateID::NORMAL_KI_SKILL_STATE);
  TickExact(FramesFor(0.5f));
  EXPECT_EQ(Brain()->Count("NormalMoveThinging"), 0);
  // Four frames must bring at least three questions, which leaves one frame for the rounding of
  // the wait. The bot stays in the state meanwhile, because the state does not end itself.
  TickExact(4);
  EXPECT_GE(Brain()->Count("NormalMoveThinging"), 3);
  EXPECT_EQ(bot->currentStateID(), StateID::NORMAL_KI_SKILL_STATE);
}

TEST_F(SkillStatesTest, PlacedSkillsAreReleasedOneByOneInTheOrderTheyWerePlaced) {
  player->ChangeState(StateID::SPECIAL_KI_SKILL_STATE);
  EXPECT_EQ(Recorder()->animations.back(), AnimationIndex::SPECIAL_SKILL_CHARGE);
  TickExact(FramesFor(0.5f));
  std::vector<FakeSkill*> placed = LiveSkills();
  ASSERT_EQ(placed.size(), 3u);
  for (const FakeSkill* s : placed)
    EXPECT_FALSE(s->released);
  // About 2 s after entry, past the last release at 1.2 + 2 * 0.25 = 1.7 s.
  TickExact(FramesFor(1.5f));
  // activeTime 1.2, then activeDelayTime 0.25 apart.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(placed[i]->released);
    EXPECT_NEAR(placed[i]->releaseTime - placed[0]->releaseTime, 0.25f * static_cast<float>(i),
                kExactFrame + 1e-4);
  }
  // The first skill is placed 0.1 s after entry and released at 1.2 s, so it waits 1.1 s. Launch
  // and release can both be off by a frame, hence the doubled tolerance.
  EXPECT_NEAR(placed[0]->releaseTime - placed[0]->launchTime, 1.2f - 0.1f, 2 * kExactFrame);
  EXPECT_EQ(Recorder()->animations.back(), AnimationIndex::SPECIAL_SKILL);
}

TEST_F(SkillStatesTest, WithoutAnActiveTimeEverySkillFliesAtOnceAtTheOpponent) {
  auto& special = StateOf<SpecialSkillStateBase>(player, StateID::SPECIAL_KI_SKILL_STATE);
  // Changed before the state is entered. Without a waiting time a skill flies when it is created,
  // and the shared timeCreate of 0.1 makes all three launch together.
  special.stateData.activeTime = 0;
  for (Projectile& p : special.stateData.projectile)
    p.timeCreate = 0.1f;
  bot->transform()->SetPosition({200, 250, 0});
  player->ChangeState(StateID::SPECIAL_KI_SKILL_STATE);
  TickExact(FramesFor(0.15f));
  const std::vector<FakeSkill*> fired = LiveSkills();
  ASSERT_EQ(fired.size(), 3u);
  const engine::Vector3 aim = Unit(bot->transform()->position() - player->transform()->position());
  for (const FakeSkill* s : fired) {
    EXPECT_TRUE(s->released);
    EXPECT_FLOAT_EQ(s->launchTime, fired[0]->launchTime);
    EXPECT_NEAR(s->transform()->right().y, aim.y, 1e-4);
  }
}

TEST_F(SkillStatesTest, AnInterruptedSpecialRemovesOnlyTheSkillsStillWaiting) {
  player->ChangeState(StateID::SPECIAL_KI_SKILL_STATE);
  // Falls between the first release at 1.2 s and the second at 1.45 s, so one skill flies while
  // two wait.
  TickExact(FramesFor(1.3f));
  std::vector<FakeSkill*> placed = LiveSkills();
  ASSERT_EQ(placed.size(), 3u);
  ASSERT_TRUE(placed[0]->released);
  ASSERT_FALSE(placed[1]->released);
  player->ChangeState(StateID::HIT_NORMAL_STATE);
  // A released skill no longer depends on the state and survives the interruption; the waiting
  // ones go back to the pool.
  EXPECT_FALSE(placed[0]->destroyed);
  EXPECT_TRUE(pool->IsSpawned(placed[0]->transform()));
  for (std::size_t i : {1u, 2u}) {
    EXPECT_TRUE(placed[i]->destroyed);
    EXPECT_FALSE(pool->IsSpawned(placed[i]->transform()));
  }
}

TEST_F(SkillStatesTest, TheUltimateLaunchesItsBeamAfterTheChargeAndEndsAtItsTime) {
  player->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  EXPECT_EQ(Recorder()->animations.back(), AnimationIndex::ULTIMATE_SKILL_CHARGE);
  TickExact(FramesFor(0.5f));
  auto& ultimate = StateOf<UltimateSkillStateBase>(player, StateID::ULTIMATE_KI_SKILL_STATE);
  // The kept preparation effect waits; the one that ends by itself is not kept.
  EXPECT_EQ(ultimate.prepareFxSpawn.size(), 1u);
  // About 1.05 s in: the charge is over and its effect gone, but the beam is not out yet.
  TickExact(FramesFor(0.55f));
  EXPECT_TRUE(ultimate.prepareFxSpawn.empty());
  EXPECT_EQ(Recorder()->animations.back(), AnimationIndex::ULTIMATE_SKILL);
  EXPECT_TRUE(LiveSkills().empty());
  // Taken just before the launch, so the difference counts the beam's own shake.
  const int shakes = battle.lightShakes;
  TickExact(FramesFor(0.25f));
  ASSERT_EQ(LiveSkills().size(), 1u);
  FakeSkill* beam = LiveSkills()[0];
  EXPECT_EQ(battle.lightShakes, shakes + 1);
  TickExact(FramesFor(1.3f));
  EXPECT_EQ(player->currentStateID(), StateID::IDLE_STATE);
  EXPECT_TRUE(beam->destroyed);
  EXPECT_FALSE(player->canBeDashAtk);
}

// The beam's news, in the order the state takes its flags.
TEST_F(SkillStatesTest, TheBeamsNewsDecideHowTheUltimateEnds) {
  struct Case {
    const char* name;
    UltimateSkillStateParam news;
    StateID expected;
  };
  for (const Case& c :
       {Case{"a struggle began, then endTime passed", {false, true, false}, StateID::ULTIMATE_KI_SKILL_STATE},
        Case{"finished", {true, false, false}, StateID::IDLE_STATE},
        Case{"lost the struggle", {true, true, true}, StateID::HIT_HARD_STATE}}) {
    SCOPED_TRACE(c.name);
    // The first case leaves the player in the ultimate with a live beam. Going through idle clears
    // it, or the next case would find two skills; the KI spent is then refilled.
    player->ChangeState(StateID::IDLE_STATE);
    player->SetKI(player->maxKI);
    player->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    TickExact(FramesFor(1.3f));
    ASSERT_EQ(LiveSkills().size(), 1u);
    FakeSkill* beam = LiveSkills()[0];
    // The news can be given only now, when the beam is out. With all three flags set, the loss
    // wins over the finish.
    player->currentState->RefreshState(MakeStateParam<UltimateSkillStateParam>(c.news));
    // Past endTime: only the news end a state whose beam struggles.
    TickExact(FramesFor(1.3f));
    if (c.expected == StateID::HIT_HARD_STATE) {
      // The trace is not cleared between cases, so a second losing case would raise this count to
      // 2.
      EXPECT_EQ(HitsOn(player, "ULTIMATE_MOVE_LOSE"), 1);
    } else {
      EXPECT_EQ(player->currentStateID(), c.expected);
    }
    EXPECT_EQ(beam->destroyed, c.expected != StateID::ULTIMATE_KI_SKILL_STATE);
  }
}

TEST_F(SkillStatesTest, AnUltimateInterruptedBeforeItsReleaseLeavesNothingBehind) {
  player->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  TickExact(FramesFor(0.5f));
  auto& ultimate = StateOf<UltimateSkillStateBase>(player, StateID::ULTIMATE_KI_SKILL_STATE);
  ASSERT_EQ(ultimate.prepareFxSpawn.size(), 1u);
  // Fetched before the interruption, which empties the list; the pool can then still be asked
  // about this effect.
  engine::Transform* kept = ultimate.prepareFxSpawn[0].Get();
  player->ChangeState(StateID::HIT_NORMAL_STATE);
  EXPECT_FALSE(pool->IsSpawned(kept));
  EXPECT_TRUE(ultimate.prepareFxSpawn.empty());
  // Runs about 2 s in total, well past the usual launch at around 1.3 s, to show that no delayed
  // beam appears.
  TickExact(FramesFor(1.5f));
  EXPECT_TRUE(LiveSkills().empty());
}

TEST_F(SkillStatesTest, TheBotsUltimateEndsItsTaskAndLeavesAnotherFightersBeamAlone) {
  bot->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
  TickExact(FramesFor(1.3f));
  ASSERT_EQ(LiveSkills().size(), 1u);
  FakeSkill* beam = LiveSkills()[0];
  // Returned early and taken again by the player: no longer the bot's to remove.
  beam->GetDestroy();
  // Resets the fake's flag, so if it is set at the end, the bot's state removed a beam that now
  // belongs to the player.
  beam->destroyed = false;
  // The result is not used: the test counts on the pool handing out the beam just returned, which
  // InitSkill then gives to the player.
  player->effectSpam->SpawnPrefab("Skills/TestFakeSkill");
  beam->InitSkill(player, true);
  TickExact(FramesFor(1.5f));
  EXPECT_GT(Brain()->Count("EndUltimateSkillThinking"), 0);
  EXPECT_EQ(Brain()->Count("CompleteTask"), 0);
  // The brain's task is completed on leaving the state, not when the ultimate's time is over: the
  // count is 0 before this change and 1 after it.
  bot->ChangeState(StateID::IDLE_STATE);
  EXPECT_EQ(Brain()->Count("CompleteTask"), 1);
  EXPECT_FALSE(beam->destroyed);
}

}  // namespace
}  // namespace fighter_test
