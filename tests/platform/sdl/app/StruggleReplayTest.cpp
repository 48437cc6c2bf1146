// A recorded fight in which both fighters fire their ultimates head-on, replayed by the real
// game: the beams lock, the struggle waits for the player's tap, and the tap decides it — the
// power the bar showed at that frame against the bot's power, the loser taking the losing hit.
// The recording stops just before the lock with no tap in it (remake it with
// tools/struggle_recording/make_struggle_recording.py when the fight's tuning changes); each case
// appends idle frames, one tap, and a little more.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

const fs::path kOpening = fs::path(VALDROME_TEST_CONTENT_DIR) / "Recordings" / "struggle_opening.rec";
constexpr const char* kTap = R"({"down":["SCREEN_TAB"],"held":["SCREEN_TAB"]})";
// Frames after the recording's end before the first case's tap: the lock comes within these.
constexpr int kLead = 30;
// Frames replayed after the tap: the result shows for 1 s, then the loser's beam shrinks back.
constexpr int kAfterTap = 240;

struct StruggleTrace {
  int locks = 0;                           // "struggle" skill records (one per beam)
  std::optional<nlohmann::json> decision;  // the "struggle" record of the player's sequence
  std::vector<std::string> won, lost;      // fighters whose beam won / lost
  std::vector<std::string> losingHitVictims;
};

StruggleTrace Read(const fs::path& trace) {
  StruggleTrace out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json r = nlohmann::json::parse(line);
    const std::string event = r.value("event", "");
    const std::string what = r.value("what", "");
    if (event == "skill" && what == "struggle") ++out.locks;
    if (event == "skill" && what == "won") out.won.push_back(r.value("fighter", ""));
    if (event == "skill" && what == "lost") out.lost.push_back(r.value("fighter", ""));
    if (event == "struggle") out.decision = r;
    if (event == "hit" && r.value("indexName", "") == "ULTIMATE_MOVE_LOSE")
      out.losingHitVictims.push_back(r.value("victim", ""));
  }
  return out;
}

class StruggleReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(testing::Executable()))
        << testing::Executable() << " is missing: build the valdrome target first";
    ASSERT_TRUE(fs::exists(kOpening)) << kOpening;
  }

  // Replays the opening, then `idle` empty frames, the tap (when `tap`), and kAfterTap more.
  StruggleTrace Play(const std::string& name, int idle, bool tap) {
    std::ostringstream script;
    script << testing::ReadAll(kOpening);
    for (int i = 0; i < idle; ++i)
      script << "{}\n";
    if (tap) script << kTap << "\n";
    for (int i = 0; i < kAfterTap; ++i)
      script << "{}\n";
    const fs::path rec = scratch.path() / (name + ".rec");
    const fs::path trace = scratch.path() / (name + ".jsonl");
    std::ofstream(rec, std::ios::binary) << script.str();
    const testing::GameRun run =
        testing::RunGame({"battle", "--headless", "--data-dir", (scratch.path() / name).string(), "--replay",
                          rec.string(), "--trace", trace.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    return Read(trace);
  }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

TEST_F(StruggleReplayTest, WithoutATapTheLockedBeamsWaitAndNobodyWins) {
  const StruggleTrace t = Play("no_tap", kLead + 600, false);
  EXPECT_EQ(t.locks, 2);  // both beams stopped
  EXPECT_FALSE(t.decision.has_value());
  EXPECT_TRUE(t.won.empty());
  EXPECT_TRUE(t.lost.empty());
  EXPECT_TRUE(t.losingHitVictims.empty());
}

TEST_F(StruggleReplayTest, TheTapDecidesTheStruggleAndTheLoserTakesTheLosingHit) {
  // The bar sweeps up and down about once a second: taps a third of a second apart read different
  // powers, so some of these win and some lose.
  int playerWins = 0, botWins = 0;
  std::vector<int> powers;
  for (int delay : {0, 20, 40, 60, 80}) {
    SCOPED_TRACE(delay);
    const StruggleTrace t = Play("tap_" + std::to_string(delay), kLead + delay, true);
    ASSERT_EQ(t.locks, 2);
    ASSERT_TRUE(t.decision.has_value());
    const int player = t.decision->value("playerPower", -1);
    const int bot = t.decision->value("botPower", -1);
    EXPECT_GE(player, 0);
    EXPECT_LE(player, 1000);
    EXPECT_GE(bot, 600);  // the bot draws from 600 to 999
    EXPECT_LE(bot, 999);
    const std::string winner = t.decision->value("winner", "");
    const bool playerWon = player >= bot;  // the player wins ties
    EXPECT_EQ(winner.rfind(playerWon ? "Player_" : "NPC_", 0), 0u) << winner;
    ASSERT_EQ(t.won.size(), 1u);
    ASSERT_EQ(t.lost.size(), 1u);
    EXPECT_EQ(t.won[0], winner);
    EXPECT_NE(t.lost[0], winner);
    ASSERT_EQ(t.losingHitVictims.size(), 1u);
    EXPECT_EQ(t.losingHitVictims[0], t.lost[0]);
    (playerWon ? playerWins : botWins) += 1;
    powers.push_back(player);
  }
  EXPECT_GE(playerWins, 1);
  EXPECT_GE(botWins, 1);
  for (std::size_t i = 1; i < powers.size(); ++i)
    EXPECT_NE(powers[i], powers[i - 1]);
}

}  // namespace
}  // namespace sdlbackend
