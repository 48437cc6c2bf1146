// The bracket's rules: who meets whom in each round, what each won round pays, how a loss or an
// unsettled match plays the rest out, and that a stored bracket comes back the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "TournamentTestKit.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "engine/core/Random.h"
#include "engine/prefs/SecurePrefs.h"

namespace {

using Wins = std::array<std::int32_t, 8>;

class TournamentManagerTest : public TournamentKitTest {};

// How many warriors ended with 0, 1, 2 and 3 wins.
std::array<int, 4> WinCounts(const Wins& wins) {
  std::array<int, 4> counts{};
  // The clamp keeps the index within 0..3: an out-of-range win count lands in an end bin instead
  // of writing outside the array. A finished bracket of eight gives {4, 2, 1, 1}: four out in the
  // first round, two in the semi-finals, the beaten finalist and the champion.
  for (std::int32_t w : wins)
    counts[static_cast<std::size_t>(std::clamp(w, 0, 3))]++;
  return counts;
}

// Plays the bracket through with the player winning, working out the expected opponent from the
// bracket itself before each round is settled.
TEST_F(TournamentManagerTest, WinningAllThreeMatchesPaysOneHundredThreeHundredFiveHundredAndCrownsThePlayer) {
  // A fixed seed makes the draw and the bots' coin tosses repeatable.
  engine::Random::InitState(7);
  tm->StartNewTournament(1);
  std::vector<std::int32_t> rewards;
  for (int round = 0; round < 3; ++round) {
    // The player's opponent: the other warrior of the player's part of the bracket still in.
    const std::size_t block = std::size_t{1} << round;  // positions 0..2^(r+1)-1 hold the pairing
    std::int32_t expected = 0;
    // With the player at position 0, the opponent comes from the neighbouring block of equal size:
    // position 1 in round 0, positions 2..3 in round 1, positions 4..7 in round 2. The one whose
    // win count equals the round is still in.
    for (std::size_t i = block; i < 2 * block; ++i) {
      if (tm->tournamentData->warriorList[i].currentRound == round)
        expected = tm->tournamentData->warriorList[i].warriorID;
    }
    EXPECT_EQ(tm->GetEnemyWarriorID(), expected) << "round " << round;
    // The reward must be read before FinishRound, since it depends on the current round, which
    // that call moves on.
    rewards.push_back(tm->GetReward());
    tm->UpdateMatchStarted();
    tm->FinishRound();
    EXPECT_FALSE(tm->tournamentData->startedAMatch);
  }
  EXPECT_EQ(rewards, (std::vector<std::int32_t>{100, 300, 500}));
  EXPECT_EQ(tm->tournamentData->currentRound, 3);
  EXPECT_EQ(tm->tournamentData->warriorList[0].currentRound, 3);
  EXPECT_EQ(WinCounts(WinsNow()), (std::array<int, 4>{4, 2, 1, 1}));
  // Round 3 means the bracket is over, so there is neither a reward nor an opponent left.
  EXPECT_EQ(tm->GetReward(), 0);
  EXPECT_EQ(tm->GetEnemyWarriorID(), 0);
}

// Repeats a first-round loss over 200 seeds and collects the champions' positions, so that both
// the fixed result and the spread of the tosses can be checked.
TEST_F(TournamentManagerTest, LosingTheQuarterFinalPlaysTheRestByCoinTossAndABotIsChampion) {
  std::set<std::size_t> champions;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    tm->StartNewTournament(1);
    tm->EndTournament();
    const Wins wins = WinsNow();
    EXPECT_EQ(tm->tournamentData->currentRound, 3);
    EXPECT_EQ(wins[0], 0);
    // The player's loss sends position 1 up whatever the seed, so it has at least one win; its
    // later matches are tossed.
    EXPECT_GE(wins[1], 1) << "position 1 won the player's pair";
    EXPECT_EQ(WinCounts(wins), (std::array<int, 4>{4, 2, 1, 1}));
    // Three wins mark the champion. Were there none, find would return end() and 8 would enter the
    // set, which then fails the comparison below.
    champions.insert(static_cast<std::size_t>(std::find(wins.begin(), wins.end(), 3) - wins.begin()));
  }
  EXPECT_EQ(champions, (std::set<std::size_t>{1, 2, 3, 4, 5, 6, 7})) << "every bot can win it";
}

// A hand-made bracket at the start of a round, with the number of wins the player must be left
// with.
struct LossCase {
  const char* name;
  std::int32_t round;
  Wins wins;
  std::int32_t playerEnds;  // the player's wins once the rest is played out
};

// Wins already earned survive the ending: a player beaten in the semi-final keeps 1, while the
// other matches are still played so that the bracket comes out complete.
TEST_F(TournamentManagerTest, EndingTheTournamentInAnyRoundLeavesItOverWithTheRoundsThePlayerWon) {
  const LossCase cases[] = {
      {"quarter-final", 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"semi-final", 1, {1, 0, 1, 0, 0, 1, 1, 0}, 1},
      {"final", 2, {2, 0, 1, 0, 0, 2, 1, 0}, 2},
      {"already over", 3, {3, 0, 1, 0, 0, 2, 1, 0}, 3},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetBracket(c.round, c.wins);
    // Set even in the row that is already over, because ending the tournament must clear a pending
    // match there too.
    tm->tournamentData->startedAMatch = true;
    tm->EndTournament();
    EXPECT_EQ(tm->tournamentData->currentRound, 3);
    EXPECT_FALSE(tm->tournamentData->startedAMatch);
    EXPECT_EQ(WinsNow()[0], c.playerEnds);
    EXPECT_EQ(WinCounts(WinsNow()), (std::array<int, 4>{4, 2, 1, 1}));
  }
}

struct EnemyCase {
  const char* name;
  std::int32_t round;
  Wins wins;
  std::int32_t enemy;  // warrior id (1000 + position), 0 for none
};

// A warrior is still in when its win count equals the round. With round 1 and wins {1, 0, 0, 1, 1,
// 0, 0, 1}, positions 0, 3, 4 and 7 are in, and the first one other than the player is 3, hence id
// 1003.
TEST_F(TournamentManagerTest, TheOpponentIsTheFirstOtherWarriorStillInTheRound) {
  const EnemyCase cases[] = {
      {"quarter-final", 0, {0, 0, 0, 0, 0, 0, 0, 0}, 1001},
      {"semi-final against pair (2,3)'s second", 1, {1, 0, 0, 1, 1, 0, 0, 1}, 1003},
      {"semi-final against pair (2,3)'s first", 1, {1, 0, 1, 0, 0, 1, 1, 0}, 1002},
      {"final against the lower half", 2, {2, 0, 1, 0, 0, 2, 1, 0}, 1005},
      {"final, player out: the first finalist", 2, {1, 0, 2, 0, 0, 0, 2, 0}, 1002},
      {"over", 3, {3, 0, 1, 0, 0, 2, 1, 0}, 0},
  };
  for (const EnemyCase& c : cases) {
    SetBracket(c.round, c.wins);
    EXPECT_EQ(tm->GetEnemyWarriorID(), c.enemy) << c.name;
  }
}

// A bracket, the result passed for the player's match, and the pairs expected to meet;
// fixedWinners stays empty when the player is already out.
struct PairingCase {
  const char* name;
  std::int32_t round;
  Wins wins;
  bool isWin;
  std::vector<std::vector<std::size_t>> pairs;  // exactly one of each pair goes up
  std::vector<std::size_t> fixedWinners;        // of these, the one that must win
};

// Settles one round under many seeds and checks three things: one winner per pair, untouched
// counts for those already out, and which warriors can win at all.
TEST_F(TournamentManagerTest, EachRoundPairsTheWarriorsStillInInPositionOrder) {
  // The pairs come from taking the warriors still in two at a time. In round 1 with positions 0,
  // 3, 4 and 7 in, they are (0,3) and (4,7). In the rows with the player out, isWin must not
  // decide any pair.
  const PairingCase cases[] = {
      {"round 0 won", 0, {0, 0, 0, 0, 0, 0, 0, 0}, true, {{0, 1}, {2, 3}, {4, 5}, {6, 7}}, {0}},
      {"round 0 lost", 0, {0, 0, 0, 0, 0, 0, 0, 0}, false, {{0, 1}, {2, 3}, {4, 5}, {6, 7}}, {1}},
      {"round 1 won", 1, {1, 0, 0, 1, 1, 0, 0, 1}, true, {{0, 3}, {4, 7}}, {0}},
      {"round 1 lost", 1, {1, 0, 0, 1, 1, 0, 0, 1}, false, {{0, 3}, {4, 7}}, {3}},
      {"round 1, player out", 1, {0, 1, 1, 0, 0, 1, 0, 1}, false, {{1, 2}, {5, 7}}, {}},
      {"final won", 2, {2, 0, 1, 0, 0, 1, 2, 0}, true, {{0, 6}}, {0}},
      {"final lost", 2, {2, 0, 1, 0, 0, 1, 2, 0}, false, {{0, 6}}, {6}},
      {"final between bots", 2, {0, 1, 2, 0, 0, 2, 1, 0}, true, {{2, 5}}, {}},
  };
  for (const PairingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::size_t> everWon;
    // Sixty-four seeds give a toss ample chance to fall both ways, so a side missing from everWon
    // points to a result that was not tossed.
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
      engine::Random::InitState(seed);
      // Set up again for each seed, because finishing the round changes the wins and the round
      // number.
      SetBracket(c.round, c.wins);
      if (c.round == 0) tm->FinishFirstRound(c.isWin);
      if (c.round == 1) tm->FinishSecondRound(c.isWin);
      if (c.round == 2) tm->FinishFinalRound(c.isWin);
      ASSERT_EQ(tm->tournamentData->currentRound, c.round + 1);
      const Wins after = WinsNow();
      std::set<std::size_t> paired;
      for (const std::vector<std::size_t>& pair : c.pairs) {
        // Adds two comparisons as 0 or 1: a sum of 1 means exactly one of the two reached the next
        // round's count, while 0 or 2 would mean nobody or both went up.
        const int up = (after[pair[0]] == c.round + 1) + (after[pair[1]] == c.round + 1);
        EXPECT_EQ(up, 1) << "pair " << pair[0] << "," << pair[1];
        for (std::size_t p : pair) {
          paired.insert(p);
          if (after[p] == c.round + 1) everWon.insert(p);
        }
      }
      for (std::size_t p = 0; p < 8; ++p) {
        // In round 0 all eight are paired and nothing is checked here; in the final the six others
        // must keep their counts.
        if (!paired.contains(p)) {
          EXPECT_EQ(after[p], c.wins[p]) << "position " << p << " is out";
        }
      }
    }
    std::set<std::size_t> expectedWinners;
    for (const std::vector<std::size_t>& pair : c.pairs) {
      // Position 0 is the player, so a pair containing it is settled by isWin and adds just its
      // fixed winner. In a pair of bots both sides must have won under some seed.
      const bool fixed = std::find(pair.begin(), pair.end(), 0) != pair.end();
      if (!fixed) expectedWinners.insert(pair.begin(), pair.end());
    }
    expectedWinners.insert(c.fixedWinners.begin(), c.fixedWinners.end());
    EXPECT_EQ(everWon, expectedWinners) << "coin tosses pick either side, the player's result is kept";
  }
}

// The pending flag has to survive in the store: a match begun before the restart and never
// finished counts as a loss afterwards.
TEST_F(TournamentManagerTest, AStartedMatchNeverSettledIsLostOnTheNextCheck) {
  engine::Random::InitState(3);
  tm->StartNewTournament(1);
  // Wins the first round, which is why the player still has 1 win after the later loss.
  tm->FinishRound();
  tm->UpdateMatchStarted();
  Tick();  // the frame's end writes the bracket: the battle is left some other way from here
  // Drops both the manager and the prefs cache, so what follows is read from the stored bracket
  // and not from memory.
  Restart();
  ASSERT_TRUE(tm->tournamentData.has_value());
  EXPECT_TRUE(tm->tournamentData->startedAMatch);
  tm->CheckMatchFinish();
  EXPECT_EQ(tm->tournamentData->currentRound, 3);
  EXPECT_EQ(WinsNow()[0], 1);
  EXPECT_FALSE(tm->tournamentData->startedAMatch);

  // Without a pending match the check leaves the bracket alone.
  tm->StartNewTournament(1);
  // A copy, not a reference, since the check could change the record it is compared with.
  const TournamentData before = *tm->tournamentData;
  tm->CheckMatchFinish();
  EXPECT_EQ(*tm->tournamentData, before);
}

TEST_F(TournamentManagerTest, ARestartMidBracketLoadsTheSameRecordAndTheSameNextOpponent) {
  engine::Random::InitState(11);
  tm->StartNewTournament(2);
  tm->FinishRound();
  EXPECT_TRUE(tm->dirty());
  Tick();
  EXPECT_FALSE(tm->dirty()) << "written at the frame's end";
  const TournamentData written = *tm->tournamentData;
  // Taken before the restart: the stored wins alone must lead to the same opponent afterwards.
  const std::int32_t opponent = tm->GetEnemyWarriorID();
  EXPECT_EQ(engine::SecurePrefs::GetString(DataManager::kTournamentKey, ""), TournamentDataToJson(written));

  Restart();
  ASSERT_TRUE(tm->tournamentData.has_value());
  EXPECT_EQ(*tm->tournamentData, written);
  EXPECT_EQ(tm->GetEnemyWarriorID(), opponent);
  // One round is won, so the second round's reward of 300 is due.
  EXPECT_EQ(tm->GetReward(), 300);
}

TEST_F(TournamentManagerTest, WithoutAStoredBracketThereIsNoTournament) {
  EXPECT_FALSE(Restart()->tournamentData.has_value());
  EXPECT_EQ(tm->GetReward(), 0);
  EXPECT_EQ(tm->GetPlayerWarriorID(), 0);
  // With no bracket these calls must neither create one nor mark the manager dirty, which would
  // leave something to be written to the store.
  tm->FinishRound();
  tm->EndTournament();
  tm->CheckMatchFinish();
  EXPECT_FALSE(tm->tournamentData.has_value());
  EXPECT_FALSE(tm->dirty());
}

// The unlocked warriors and the player's pick, which need not be among them.
struct DrawCase {
  const char* name;
  std::vector<std::int32_t> unlocked;
  std::int32_t player;
};

// Warriors of the shipped table the shop lists.
std::set<std::int32_t> ShopWarriors() {
  std::set<std::int32_t> out;
  for (const ConfigWarriorRecord& w : ConfigDataManager::configWarrior->records) {
    if (w.show_on_shop) out.insert(w.id);
  }
  return out;
}

// Draws a new bracket under 20 seeds per row and compares where the bots come from with the
// unlocked list and the shop's list.
TEST_F(TournamentManagerTest, TheBotsAreDistinctUnlockedWarriorsFirstThenTheShopsLockedOnes) {
  const DrawCase cases[] = {
      {"first start: four free warriors", {1, 2, 3, 9}, 1},
      {"player's pick not unlocked", {1, 2}, 5},
      {"eight unlocked", {1, 2, 3, 9, 4, 5, 6, 7}, 4},
      {"everyone in the shop", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 101, 102}, 10},
  };
  const std::set<std::int32_t> shop = ShopWarriors();
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    DataManager::I()->saveData.unlockCharacter() = c.unlocked;
    // The player's own warrior can't be a bot, so it is left out of the unlocked candidates.
    std::set<std::int32_t> others;
    for (std::int32_t id : c.unlocked) {
      if (id != c.player) others.insert(id);
    }
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random::InitState(seed);
      tm->StartNewTournament(c.player);
      EXPECT_EQ(tm->GetPlayerWarriorID(), c.player);
      std::set<std::int32_t> bots;
      for (std::size_t i = 1; i < 8; ++i)
        bots.insert(tm->tournamentData->warriorList[i].warriorID);
      // A set drops duplicates, so seven entries from positions 1..7 prove that the bots differ
      // from one another.
      EXPECT_EQ(bots.size(), 7u) << "seven different bots";
      EXPECT_FALSE(bots.contains(c.player));
      std::size_t fromUnlocked = 0;
      for (std::int32_t id : bots) {
        if (others.contains(id)) {
          ++fromUnlocked;
        } else {
          EXPECT_TRUE(shop.contains(id)) << id << " is neither unlocked nor in the shop";
        }
      }
      // Unlocked warriors are used up before locked ones are drawn. With {1, 2, 3, 9} and player
      // 1, three bots are unlocked and four come from the shop; with eleven others unlocked, the
      // count is capped at the seven places.
      EXPECT_EQ(fromUnlocked, std::min<std::size_t>(others.size(), 7));
      EXPECT_EQ(tm->tournamentData->currentRound, 0);
      EXPECT_EQ(WinsNow(), (Wins{0, 0, 0, 0, 0, 0, 0, 0}));
    }
  }
}

}  // namespace
