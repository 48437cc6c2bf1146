// The three small ki blasts: flight, the ray that finds what is in the way, clashes, the hit
// effect on return, and the aims of the special and the spread blast.

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "BlastTestKit.h"
#include "engine/core/Random.h"
#include "skills/KiBlast.h"
#include "skills/KiBlastSpecial.h"
#include "skills/KiBlastVorlax.h"

namespace skill_test {
namespace {

using KiBlastTest = BlastTest;

// Compares by absolute difference on each axis. Positions summed over many frames need a wider
// tolerance than the default, which suits unit directions. A failure is reported at these lines,
// so callers in a loop rely on SCOPED_TRACE to tell the case.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A blast flies along its local x axis, so its right vector is its heading; z is dropped to keep
// the comparison in the plane.
engine::Vector3 Facing(const BaseSkill* skill) {
  const engine::Vector3 right = skill->transform()->right();
  return {right.x, right.y, 0};
}

// The two points must differ: normalizing a zero vector gives no usable direction.
engine::Vector3 Toward(const engine::Vector3& from, const engine::Vector3& to) {
  return glm::normalize(to - from);
}

// Flies at y 400, well above the bot's body, so nothing but its age can end the flight.
TEST_F(KiBlastTest, ADefaultBlastFliesFiveSecondsItsSpeedRisingByTenEachSecond) {
  struct Checkpoint {
    int frames;      // of 1/64 s
    float speed;     // 500 + 10 t
    // The speed rises before each move, so frame n flies at 500 + 10n/64. Over 64 frames that
    // gives 500 + (10/64 × 2080)/64 = 505.078125; moving first would fall short of it.
    float distance;  // sum of the speeds of each frame × 1/64
  };
  const Checkpoint checkpoints[] = {
      {64, 510.0f, 505.078125f},
      {128, 520.0f, 1020.15625f},
      {320, 550.0f, 2625.390625f},
  };
  KiBlast* blast = Launch<KiBlast>("Skills/TestKiBlast", player, {-600, 400, 0}, {1, 0, 0});
  ASSERT_NE(blast, nullptr);
  int flown = 0;
  for (const Checkpoint& c : checkpoints) {
    SCOPED_TRACE(c.frames);
    // Checkpoints count from the launch, so only the difference is run: 64, 64, then 192 frames.
    TickExact(c.frames - flown);
    flown = c.frames;
    EXPECT_FALSE(InPool(blast));
    EXPECT_FLOAT_EQ(blast->currentSpd, c.speed);
    ExpectNear(blast->transform()->position(), {-600 + c.distance, 400, 0}, 0.01f);
  }
  // Past its 5 s of life on the next frame.
  TickExact();
  // At frame 320 the blast is exactly 5 s old and still out; it goes only once its age exceeds
  // lifeTime, on frame 321.
  EXPECT_TRUE(InPool(blast));
  EXPECT_EQ(SkillRecords("returned").size(), 1u);
  EXPECT_TRUE(SkillRecords("struck").empty());
  EXPECT_TRUE(Spawned(kSpark).empty());  // it touched nothing
}

TEST_F(KiBlastTest, OpposingBlastsDestroyEachOtherAndTeammatesFlyThrough) {
  struct Case {
    const char* name;
    bool opposing;
  };
  for (const Case& c : {Case{"opposing teams", true}, Case{"one team", false}}) {
    SCOPED_TRACE(c.name);
    trace.clear();
    KiBlast* mine = Launch<KiBlast>("Skills/TestKiBlast", player, {-200, 400, 0}, {1, 0, 0});
    KiBlast* theirs = Launch<KiBlast>("Skills/TestKiBlast", c.opposing ? Fighter(bot) : Fighter(player),
                                      {200, 400, 0}, {-1, 0, 0});
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    // The blasts start 400 apart and close at about 1000 units per second, so they meet after some
    // 0.2 s. By 0.75 s each has flown about 378, which puts teammates near x 178 and -178.
    TickExact(48);  // 0.75 s: far enough to have met and crossed
    EXPECT_EQ(InPool(mine), c.opposing);
    EXPECT_EQ(InPool(theirs), c.opposing);
    const auto destroyed = SkillRecords("destroyed");
    // A clash leaves one record for each blast, and each names the other as its cause.
    ASSERT_EQ(destroyed.size(), c.opposing ? 2u : 0u);
    for (const engine::Json& r : destroyed)
      EXPECT_EQ(r.value("other", ""), "KiBlast");
    if (!c.opposing) {
      // Having swapped sides proves they really passed through each other and did not just miss
      // the time to meet.
      EXPECT_GT(mine->transform()->position().x, theirs->transform()->position().x);
      mine->GetDestroy();
      theirs->GetDestroy();
    }
  }
}

TEST_F(KiBlastTest, ABlastFliesOnThroughBeamsAndBalls) {
  struct Case {
    const char* name;
    KI_MOVE_TYPE type;
    bool opponents;
  };
  const Case cases[] = {
      {"the opponent's beam", KI_MOVE_TYPE::KI_BEAM, true},
      {"the opponent's ball", KI_MOVE_TYPE::KI_BALL, true},
      {"an own beam", KI_MOVE_TYPE::KI_BEAM, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandInSkill* other = MakeStandIn(c.type, c.opponents ? Fighter(bot) : Fighter(player), {0, 400});
    KiBlast* blast = Launch<KiBlast>("Skills/TestKiBlast", player, {-200, 400, 0}, {1, 0, 0});
    ASSERT_NE(blast, nullptr);
    TickExact(48);
    EXPECT_FALSE(InPool(blast));
    EXPECT_GT(blast->transform()->position().x, 150);
    EXPECT_EQ(other->destroyed, 0);
    EXPECT_EQ(other->beamHits + other->specialHits, 0);
    blast->GetDestroy();
    engine::Object::DestroyImmediate(other->gameObject());
  }
}

// Covers all three kinds against the bot and against a wall in front of it. Anything the ray finds
// ends the flight with one spark, but only a fighter yields a "struck" record and a hit.
TEST_F(KiBlastTest, WhatIsInTheWayReturnsTheBlastWithItsHitEffectAndOnlyAFighterIsStruck) {
  struct Case {
    const char* name;
    const char* prefab;
    engine::Vector3 start;
    // Only the normal blast keeps this heading; the other two turn towards the bot when launched.
    float placedDegrees;
    const char* wall;     // the tag of a scenery box between the blast and the bot; null = none
    const char* hit;      // the kind's hit; null = nothing struck
    // The normal blast's spark keeps the blast's own turn, while the other kinds' spark stays at 0
    // even though they come in on a slant.
    float effectDegrees;  // the hit effect's turn
  };
  // The bot's body: x 80..120, y 48..140. The spread blast and the special aim at its feet.
  const char* const normal = "Skills/TestKiBlast";
  const char* const spread = "Skills/TestKiBlastVorlax";
  const char* const special = "Skills/TestKiBlastSpecial";
  // From here 10° upwards reaches x 80 at y 40 + 280 × tan 10° ≈ 89, inside the body.
  const engine::Vector3 low{-200, 40, 0};
  // The aim at the feet (100, 50) crosses x 80 at y 60. The spread blast's offset of up to 10
  // moves that by about 9, still above the body's lower edge at 48.
  const engine::Vector3 high{-200, 200, 0};
  const Case cases[] = {
      {"blast into the bot", normal, low, 10, nullptr, "NORMAL_MOVE", 10},
      {"blast into a rock", normal, low, 10, "Untagged", nullptr, 10},
      {"blast into a rock tagged as a skill", normal, low, 10, "KI_MOVE", nullptr, 10},
      {"spread blast into the bot", spread, high, 0, nullptr, "SPECIAL_SKILL_END", 0},
      {"spread blast into a rock", spread, high, 0, "Untagged", nullptr, 0},
      {"special into the bot", special, high, 0, nullptr, "SPECIAL_SKILL_END", 0},
      {"special into a rock", special, high, 0, "Untagged", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // The wall is tall enough for every slanted path to meet it. It has to be on "EnemyBody", the
    // layer in the player's opponent mask.
    engine::BoxCollider2D* rock =
        c.wall != nullptr ? MakeScenery({0, 0}, {20, 1000}, "EnemyBody", c.wall) : nullptr;
    const float rad = glm::radians(c.placedDegrees);
    BaseSkill* blast = Launch<BaseSkill>(c.prefab, player, c.start, {std::cos(rad), std::sin(rad), 0});
    ASSERT_NE(blast, nullptr);
    engine::Vector3 last;
    // `last` is where the blast stood before its final frame, which is also where the spark is
    // expected. The 2 s limit turns a blast that never lands into a failure instead of an endless
    // loop.
    FlyUntilReturned(blast, 128, &last);
    ASSERT_TRUE(InPool(blast));

    const auto struck = SkillRecords("struck");
    if (c.hit != nullptr) {
      ASSERT_EQ(struck.size(), 1u);
      EXPECT_EQ(struck[0].value("other", ""), bot->gameObject()->name());
      EXPECT_EQ(HitsOn(bot, c.hit), 1);
    } else {
      EXPECT_TRUE(struck.empty());
      EXPECT_EQ(HitsOn(bot), 0);
      // The wall's near face is at x -10, so the blast was stopped before entering it.
      EXPECT_LT(last.x, -10);  // stopped at the rock
    }
    const auto sparks = Spawned(kSpark);
    ASSERT_EQ(sparks.size(), 1u);
    ExpectNear(sparks[0]->position(), last, 1e-3f);
    EXPECT_NEAR(sparks[0]->eulerZ(), c.effectDegrees, 1e-3f);
    // Sparks stay spawned after the blast is gone; left out, this one would be counted again in
    // the next case.
    pool->Despawn(sparks[0]);
    if (rock != nullptr) engine::Object::DestroyImmediate(rock->gameObject());
  }
}

// Launched with isActive false, the special must grow without moving, ageing or striking, and take
// a new aim only on OnActiveSkill.
TEST_F(KiBlastTest, AnUnreleasedSpecialGrowsInPlaceAndAimsAgainWhenReleased) {
  // Its template grows 0.2 → 2 over 0.5 s, in-out quintic: 16 t⁵ in the first half,
  // 1 − (2 − 2t)⁵ / 2 in the second.
  struct Growth {
    int frames;  // of 1/64 s since the launch
    float scale;
  };
  // Frame 8 is 0.125 s, so t = 0.25 and 16 t⁵ = 0.015625, giving 0.2 + 1.8 × 0.015625 = 0.228125.
  // Frame 24 mirrors it at 1.971875, and frame 48 shows the scale holding at 2 once growth is
  // over.
  const Growth growth[] = {{8, 0.228125f}, {16, 1.1f}, {24, 1.971875f}, {32, 2.0f}, {48, 2.0f}};

  const engine::Vector3 start{-200, 200, 0};
  bot->transform()->SetPosition({-200, 150, 0});  // the bot's body holds the blast
  KiBlastSpecial* blast =
      Launch<KiBlastSpecial>("Skills/TestKiBlastSpecial", player, start, {-1, 0, 0}, false);
  ASSERT_NE(blast, nullptr);
  ExpectNear(blast->transform()->localScale(), {0.2f, 0.2f, 1});
  // Launched facing left, yet it points straight down at the bot: the aim replaces the placed
  // direction even before release.
  ExpectNear(Facing(blast), Toward(start, bot->transform()->position()));

  int elapsed = 0;
  for (const Growth& g : growth) {
    SCOPED_TRACE(g.frames);
    TickExact(g.frames - elapsed);
    elapsed = g.frames;
    EXPECT_NEAR(blast->transform()->localScale().x, g.scale, 1e-4f);
    EXPECT_NEAR(blast->transform()->localScale().y, g.scale, 1e-4f);
    ExpectNear(blast->transform()->position(), start);
  }
  // Confirms that the body really covers the blast; without the overlap, zero hits would prove
  // nothing.
  EXPECT_TRUE(bot->GetComponent<engine::BoxCollider2D>()->bounds().Contains({start.x, start.y}));
  EXPECT_EQ(HitsOn(bot), 0);
  EXPECT_FLOAT_EQ(blast->runTime, 0);

  // Moved after the first aim, so a heading kept from the launch would fail the check below.
  bot->transform()->SetPosition({300, 50, 0});
  blast->OnActiveSkill(true);
  ExpectNear(Facing(blast), Toward(start, {300, 50, 0}));
  FlyUntilReturned(blast, 128);
  EXPECT_EQ(HitsOn(bot, "SPECIAL_SKILL_END"), 1);
}

// Predicts the random offset by drawing it first from the same seed, then compares the blast's
// heading with the aim that offset gives.
TEST_F(KiBlastTest, TheSpreadBlastAimsAtTheOpponentOffsetUpOrDownByTheGamesDraw) {
  const engine::Vector3 start{-300, 200, 0};
  std::vector<float> draws;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    const float r = engine::Random::Range(-10.0f, 10.0f);
    // Seeding again rewinds the generator, so the launch draws the same r. This holds only while
    // the aim is the first draw after seeding and uses the same range of -10 to 10.
    engine::Random::InitState(seed);
    KiBlastVorlax* blast = Launch<KiBlastVorlax>("Skills/TestKiBlastVorlax", player, start, {-1, 0, 0});
    ASSERT_NE(blast, nullptr);
    const engine::Vector3 op = bot->transform()->position();
    // The offset shifts only the height of the target: with the bot at (100, 50) and r = 4, the
    // blast heads for (100, 54).
    ExpectNear(Facing(blast), Toward(start, {op.x, op.y + r, op.z}));
    EXPECT_LE(std::abs(r), 10.0f);
    draws.push_back(r);
    blast->GetDestroy();
  }
  std::sort(draws.begin(), draws.end());
  // After sorting, a smallest draw below the largest shows that the seeds did not all give one
  // offset. It does not demand draws of both signs.
  EXPECT_LT(draws.front(), draws.back());
}

}  // namespace
}  // namespace skill_test
