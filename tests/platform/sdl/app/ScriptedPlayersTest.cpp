// Whole fights of `valdrome battle --replay` against scripted players who cannot win on skill: a
// player who puts the controls down, one who flies up and hovers, and a beginner who only mashes.
// Every fight must end, and the bot must beat them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::Executable;
using testing::RunGame;

constexpr int kFps = 60;
// The fight opens about 4.5 s after the scene starts; input before that is not read.
constexpr int kOpening = 5 * kFps;

std::string Header(std::uint32_t seed, int ai) {
  return R"({"recording":"valdrome-input","version":1,"seed":)" + std::to_string(seed) +
         R"(,"dt":0.016666668,"match":{"p1":1,"p2":2,"map":1,"mode":"VERSUS","ai":)" + std::to_string(ai) +
         R"(},"axes":["Horizontal","Vertical"],)"
         R"("buttons":["ATK","KI","TELEPORT","TRANSFORM_POWER","SPECIAL","BLOCK","CHARGE","SCREEN_TAB"]})";
}

std::string Join(const std::string& header, const std::vector<std::string>& frames) {
  std::string text = header + "\n";
  for (const std::string& frame : frames)
    text += frame + "\n";
  return text;
}

// Nobody at the controls.
std::vector<std::string> IdlePlayer(int frames) {
  return std::vector<std::string>(static_cast<std::size_t>(frames), "{}");
}

// Flies straight up for a second once the fight opens (about 150 units), then lets go.
std::vector<std::string> HoveringPlayer(int frames) {
  std::vector<std::string> out = IdlePlayer(frames);
  for (int i = kOpening; i < kOpening + kFps && i < frames; ++i)
    out[static_cast<std::size_t>(i)] = R"({"axes":{"Vertical":1.0}})";
  return out;
}

// A beginner who only mashes: the stick swept left and right (1.5 to 3 s each way), attack every
// 8 frames, the teleport button every 2 to 4 s. Its own small generator, so the script is fixed.
std::vector<std::string> Masher(int frames, std::uint32_t seed) {
  std::uint32_t state = seed * 2654435761u + 1;
  auto between = [&state](int low, int high) {
    state = state * 1664525u + 1013904223u;
    return low + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(high - low + 1));
  };
  std::vector<std::string> out;
  int direction = 1;
  int nextTurn = between(90, 180);
  int nextTeleport = between(120, 240);
  for (int i = 0; i < frames; ++i) {
    if (i >= nextTurn) {
      direction = -direction;
      nextTurn = i + between(90, 180);
    }
    std::vector<std::string> pressed;
    if (i % 8 == 0) pressed.push_back("\"ATK\"");
    if (i >= nextTeleport) {
      pressed.push_back("\"TELEPORT\"");
      nextTeleport = i + between(120, 240);
    }
    std::string frame = R"({"axes":{"Horizontal":)" + std::string(direction > 0 ? "1.0" : "-1.0") + "}";
    if (!pressed.empty()) {
      std::string list;
      for (const std::string& name : pressed)
        list += (list.empty() ? "" : ",") + name;
      frame += R"(,"held":[)" + list + R"(],"down":[)" + list + "]";
    }
    out.push_back(frame + "}");
  }
  return out;
}

// What a fight's trace says about it.
struct Fight {
  double start = -1;       // the player's fighter released into idle
  double playerDied = -1;  // game seconds
  double botDied = -1;
  int playerHits = 0;  // landed hits of each side
  int botHits = 0;
  int longestTimeoutRun = 0;  // the bot's rushes that ran out of time in a row
};

Fight ReadFight(const fs::path& trace) {
  Fight fight;
  int run = 0;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json r = nlohmann::json::parse(line);
    const std::string event = r.value("event", "");
    const std::string who = r.value("fighter", "");
    const bool isPlayer = who.rfind("Player_", 0) == 0;
    const double time = r.value("time", 0.0);
    if (event == "state" && isPlayer && fight.start < 0 && r.value("stateName", "") == "IDLE_STATE")
      fight.start = time;
    if (event == "hp" && r.value("hp", 1) <= 0) (isPlayer ? fight.playerDied : fight.botDied) = time;
    if (event == "hit" && r.value("result", "") == "landed")
      ++(r.value("attacker", "").rfind("Player_", 0) == 0 ? fight.playerHits : fight.botHits);
    if (event == "push" && !isPlayer) {
      run = r.value("result", "") == "timeout" ? run + 1 : 0;
      fight.longestTimeoutRun = std::max(fight.longestTimeoutRun, run);
    }
  }
  return fight;
}

class ScriptedPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is missing: build the valdrome target first";
  }

  Fight Play(const std::string& name, std::uint32_t seed, int ai, const std::vector<std::string>& frames) {
    const fs::path script = scratch.path() / (name + ".rec");
    const fs::path trace = scratch.path() / (name + ".jsonl");
    std::ofstream(script, std::ios::binary) << Join(Header(seed, ai), frames);
    const testing::GameRun run =
        RunGame({"battle", "--headless", "--data-dir", (scratch.path() / name).string(), "--replay",
                 script.string(), "--trace", trace.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    return ReadFight(trace);
  }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

struct Case {
  const char* player;  // "idle" or "hover"
  int ai;
  std::uint32_t seed;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.player << " at level " << c.ai << ", seed " << c.seed;
}

class HelplessPlayerTest : public ScriptedPlayersTest, public ::testing::WithParamInterface<Case> {};

// The bot must finish off a player who does nothing, from the ground or from the air, and never
// keep rushing at it without reaching it.
TEST_P(HelplessPlayerTest, TheBotWinsWithinTwoMinutes) {
  const Case c = GetParam();
  constexpr int kLimit = 120;
  const int frames = kOpening + kLimit * kFps;
  const std::string player = c.player;
  const Fight fight =
      Play(player, c.seed, c.ai, player == "hover" ? HoveringPlayer(frames) : IdlePlayer(frames));
  ASSERT_GE(fight.start, 0) << "the fight never opened";
  ASSERT_GE(fight.playerDied, 0) << "the player was still standing after " << kLimit << " s, hit "
                                 << fight.botHits << " times";
  EXPECT_LT(fight.playerDied - fight.start, kLimit);
  EXPECT_LT(fight.botDied, 0);
  EXPECT_LE(fight.longestTimeoutRun, 3);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSeeds, HelplessPlayerTest,
                         ::testing::Values(Case{"idle", 2, 1}, Case{"idle", 2, 2}, Case{"idle", 2, 3},
                                           Case{"idle", 4, 1}, Case{"idle", 4, 2}, Case{"idle", 4, 3},
                                           Case{"hover", 2, 1}, Case{"hover", 2, 2}, Case{"hover", 2, 3},
                                           Case{"hover", 4, 1}, Case{"hover", 4, 2}, Case{"hover", 4, 3}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.player) + "_level" + std::to_string(info.param.ai) +
                                  "_seed" + std::to_string(info.param.seed);
                         });

// Mashing is no way to beat the strongest bot: it guards, counters and strikes back in the gaps
// of a mashed string.
TEST_F(ScriptedPlayersTest, AMasherLosesToTheStrongestBot) {
  const int frames = kOpening + 180 * kFps;
  int botWins = 0;
  int landed = 0;
  int taken = 0;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const Fight fight = Play("masher" + std::to_string(seed), seed, 4, Masher(frames, seed));
    ASSERT_GE(fight.start, 0);
    if (fight.playerDied >= 0) ++botWins;
    landed += fight.playerHits;
    taken += fight.botHits;
  }
  EXPECT_GE(botWins, 3);
  EXPECT_GT(taken, landed);
}

}  // namespace
}  // namespace sdlbackend
