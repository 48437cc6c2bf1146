// `--stats` in the real executable: the memory read-out at exit, on each command that runs frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::Executable;
using testing::GameRun;
using testing::RunGame;

// Each test launches the real executable, so its presence is asserted up front and a missing build
// stops the test before any launch. The members are constructed before SetUp runs, which puts the
// dummy SDL driver names in place ahead of every RunGame call.
class StatsReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is missing: build the valdrome target first";
  }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

// A number of megabytes as printed.
const std::string kMb = "([0-9]+\\.[0-9]) MB";

TEST_F(StatsReadoutTest, PrintsResidentAndTextureMemoryAndBakingTime) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool drawn;  // renders, so sprites are baked and a 1280x720 target exists
  };
  const std::string png = (scratch.path() / "shot.png").string();
  const std::string data = scratch.path().string();
  const std::vector<Case> cases = {
      {"shot", {"shot", "--scene", "Battle", "--frames", "2", "--out", png, "--data-dir", data}, true},
      {"headless battle", {"battle", "--headless", "--frames", "2", "--data-dir", data}, false},
      {"sim", {"sim", "--fights", "1", "--ai", "4"}, false},
  };
  // kMb brings its own capturing group, so each use shifts the group numbers: here m[1] is the
  // current figure and m[2] the peak.
  const std::regex resident("stats: resident " + kMb + " now, " + kMb + " peak");
  // The groups are sprite, glyph, render target and total, in that order, which is why the checks
  // below read m[1] and m[3].
  const std::regex textures("stats: textures sprite " + kMb + ", glyph " + kMb + ", render target " + kMb +
                            " \\(total " + kMb + "\\)");
  // The seconds are matched without a group, leaving the sheet count as m[1].
  const std::regex baking("stats: sprite baking [0-9]+\\.[0-9]{2} s \\(([0-9]+) sheets\\)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // The same arguments run once without the flag first, proving that the read-out is absent by
    // default.
    const GameRun quiet = RunGame(args);
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("stats:"), std::string::npos) << "only when asked";

    args.push_back("--stats");
    const GameRun run = RunGame(args);
    ASSERT_EQ(run.status, 0) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m, resident)) << run.output;
    EXPECT_GT(std::stod(m[1]), 1.0);
    EXPECT_GE(std::stod(m[2]), std::stod(m[1]));
    ASSERT_TRUE(std::regex_search(run.output, m, textures)) << run.output;
    // Sprite megabytes are printed to one decimal, so a drawn case must hold enough to round above
    // 0.0.
    EXPECT_EQ(std::stod(m[1]) > 0, c.drawn);
    // 1280 x 720 x 4 is 3,686,400 bytes; divided by 1,048,576 that is 3.52, printed as 3.5.
    // Dividing by 1,000,000 would give 3.7 and fail.
    EXPECT_EQ(m[3], c.drawn ? "3.5" : "0.0");  // 1280 x 720 x 4 bytes
    ASSERT_TRUE(std::regex_search(run.output, m, baking)) << run.output;
    EXPECT_EQ(std::stoi(m[1]) > 0, c.drawn);
  }
}

}  // namespace
}  // namespace sdlbackend
