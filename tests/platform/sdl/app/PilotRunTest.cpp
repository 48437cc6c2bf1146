// Pilots in the real executable: a fight a pilot played replays exactly from its recording, every
// simulated fight starts from the same save record, and a --pilot that names nobody is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::Executable;
using testing::GameRun;
using testing::ReadAll;
using testing::RunGame;

std::size_t FirstDifference(const std::string& a, const std::string& b) {
  return static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin());
}

class PilotRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is missing: build the valdrome target first";
  }
  fs::path At(const std::string& name) const { return scratch.path() / name; }

  // The fight lines of a `valdrome sim` run with `args`, without their fight numbers.
  std::vector<std::string> SimFights(std::vector<std::string> args) {
    args.insert(args.begin(), {"sim", "--mode", "BOSS", "--p1", "1", "--p2", "2", "--map", "1", "--ai", "2",
                               "--pilot", "1"});
    const GameRun run = RunGame(args, /*stdoutOnly=*/true);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> fights;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("\"summary\"") == std::string::npos) {
        fights.push_back(std::regex_replace(line, std::regex("\"fight\":[0-9]+,"), ""));
      }
    }
    return fights;
  }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

TEST_F(PilotRunTest, AFightAPilotPlayedReplaysToTheSameTrace) {
  for (const char* pilot : {"3", "masher"}) {
    SCOPED_TRACE(pilot);
    // The replay has no pilot: the pilot's own draws must never have reached the game's stream.
    std::vector<std::string> args = {"battle", "--headless", "--pilot",  pilot, "--seed", "9",
                                     "--p1",   "5",          "--p2",     "3",   "--map",  "2",
                                     "--ai",   "2",          "--frames", "1200"};
    args.insert(args.end(), {"--data-dir", At("data1").string(), "--record", At("fight.rec").string(),
                             "--trace", At("played.jsonl").string()});
    const GameRun played = RunGame(args);
    ASSERT_EQ(played.status, 0) << played.output;
    const GameRun replayed = RunGame({"battle", "--headless", "--data-dir", At("data2").string(), "--replay",
                                      At("fight.rec").string(), "--trace", At("replayed.jsonl").string()});
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    const std::string trace = ReadAll(At("played.jsonl"));
    // The pilot fought: the player's fighter struck at least once.
    EXPECT_NE(trace.find(R"("attacker":"Player_)"), std::string::npos);
    const std::string replay = ReadAll(At("replayed.jsonl"));
    EXPECT_TRUE(trace == replay) << "first difference at byte " << FirstDifference(trace, replay);
  }
}

TEST_F(PilotRunTest, EverySimulatedFightStartsFromTheSameSave) {
  // Fight i of a run is seeded with seed + i: fights 1 and 2 of one run must be the fights run
  // alone with seeds 2 and 3, although the boss won fight 0 and its damage was recorded.
  const std::vector<std::string> run = SimFights({"--fights", "3", "--seed", "1"});
  ASSERT_EQ(run.size(), 3u);
  ASSERT_NE(run[0].find(R"("winner":"bot")"), std::string::npos) << run[0];
  EXPECT_EQ(run[1], SimFights({"--fights", "1", "--seed", "2"}).at(0));
  EXPECT_EQ(run[2], SimFights({"--fights", "1", "--seed", "3"}).at(0));
  // Asked to, the boss's damage carries over and the next fight changes.
  const std::vector<std::string> carried = SimFights({"--fights", "2", "--seed", "1", "--carry-save"});
  ASSERT_EQ(carried.size(), 2u);
  EXPECT_EQ(carried[0], run[0]);
  EXPECT_NE(carried[1], run[1]);
}

TEST_F(PilotRunTest, APilotThatNamesNobodyIsRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {"battle", "--headless", "--pilot", "5"},
      {"battle", "--headless", "--pilot", "expert"},
      {"sim", "--pilot", "-1"},
      {"sim", "--pilot", "Hover"},
  };
  for (const std::vector<std::string>& args : cases) {
    const GameRun run = RunGame(args);
    EXPECT_EQ(run.status, 2) << args[0] << " " << args.back() << ": " << run.output;
    EXPECT_NE(run.output.find("--pilot"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("idle, masher or hover"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace sdlbackend
