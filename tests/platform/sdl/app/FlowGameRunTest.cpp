// The game as it starts without a subcommand, in the real executable: boot, main menu, a FIGHT
// pressed by the autoplay, the battle won, CLAIM on the reward screen, and back at the versus
// screen, with the scene and view records in that order in the trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

class FlowGameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(fs::exists(testing::Executable())) << testing::Executable() << " is missing";
  }
  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

// "scene Name[/direction]", "group Name" and "view Name" (blank EmptyView switches left out).
std::vector<std::string> FlowSteps(const fs::path& trace) {
  std::vector<std::string> steps;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json r = nlohmann::json::parse(line);
    const std::string event = r.value("event", "");
    if (event == "scene") {
      std::string step = "scene " + r.value("scene", "");
      if (r.contains("direction")) step += "/" + r.value("direction", "");
      steps.push_back(step);
    } else if (event == "view" && r.contains("group")) {
      steps.push_back("group " + r.value("group", ""));
    } else if (event == "view" && r.value("view", "") != "EmptyView") {
      steps.push_back("view " + r.value("view", ""));
    }
  }
  return steps;
}

TEST_F(FlowGameRunTest, BootMenuBattleAndBackToTheMenuInOrder) {
  const fs::path trace = scratch.path() / "trace.jsonl";
  const testing::GameRun run =
      testing::RunGame({"--headless", "--data-dir", (scratch.path() / "data").string(), "--frames", "6000",
                        "--autoplay", "--trace", trace.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("main menu interactive"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("autoplay: back at the menus"), std::string::npos) << run.output;
  EXPECT_EQ(FlowSteps(trace),
            (std::vector<std::string>{"scene Boot", "scene MainScene", "view MenuView",
                                      "scene EmptyScene/MENU_TO_INGAME", "group InGameViewGroup",
                                      "scene Battle", "view RewardView", "scene EmptyScene/INGAME_TO_MENU",
                                      "group MainViewGroup", "scene MainScene", "view VersusView"}));
}

}  // namespace
}  // namespace sdlbackend
