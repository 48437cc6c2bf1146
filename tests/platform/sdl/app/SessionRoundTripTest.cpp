// A whole session played by pointer clicks alone, in the real executable: boot, the main menu's
// VERSUS, the versus screen's three steps, a fight the bot wins against an idle player, NEXT on the
// reward screen and back at the versus screen. The hand-written script is replayed and recorded, the
// recording replayed again, and both runs must leave the same trace and the same save.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"
#include "SessionScript.h"
#include "SessionTrace.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::Comparable;
using testing::Lines;
using testing::ReadAll;
using testing::Records;
using testing::RunGame;

// Button centres in viewport pixels (1280x720, y down), from the view prefabs:
// MenuView.json BTN_VERSUS: centre-anchored at (-350, +50), 330x100.
constexpr float kVersusX = 640 - 350, kVersusY = 360 - 50;
// VersusView.json BTN_DONE: bottom-right anchor and pivot at (-32, 24), 240x84.
constexpr float kDoneX = 1280 - 32 - 120, kDoneY = 720 - 24 - 42;
// RewardView.json BTN_NEXT: on PANEL (660x420 at (0, +10) from the centre), centre-anchored at
// (0, -90), 260x92.
constexpr float kNextX = 640, kNextY = 360 - (10 - 90);

// Frames at which the clicks start. The menu takes input at frame 87; the versus screen's curtain is
// gone by frame 141; a done press slides a panel for half a second. The idle player loses in about
// 80 s and the reward screen is up about 7 s after the fight's end; NEXT leaves room for that.
constexpr int kVersusAt = 100;
constexpr int kDoneGap = 60;
constexpr int kFirstDoneAt = kVersusAt + 2 + kDoneGap;
constexpr int kLastDoneAt = kFirstDoneAt + 2 * (2 + kDoneGap);
constexpr int kNextAt = 5700;
constexpr int kFrames = kNextAt + 2 + 150;

std::string Script(bool next) {
  testing::SessionScript script("run", "Boot");
  script.Idle(kVersusAt).Click(kVersusX, kVersusY);
  for (int press = 0; press < 3; ++press)
    script.Idle(kDoneGap).Click(kDoneX, kDoneY);
  script.Idle(kNextAt - kLastDoneAt - 2);
  if (next) {
    script.Click(kNextX, kNextY);
  } else {
    script.Idle(2);
  }
  return script.Idle(kFrames - kNextAt - 2).Text();
}

// `valdrome save show` of a data folder, without the line naming the folder.
std::string SaveShown(const fs::path& dataDir) {
  const testing::GameRun run = RunGame({"save", "show", "--data-dir", dataDir.string()}, true);
  std::string shown;
  for (const std::string& line : Lines(run.output)) {
    if (line.find("\"dataFolder\"") == std::string::npos) shown += line + "\n";
  }
  return shown;
}

class SessionRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(testing::Executable())) << testing::Executable() << " is missing";
  }
  fs::path At(const std::string& name) const { return scratch.path() / name; }
  testing::GameRun Replay(const std::string& rec, const std::string& trace, const std::string& data,
                          const std::string& record = "") {
    std::vector<std::string> args{"--headless",       "--replay",   At(rec).string(), "--trace",
                                  At(trace).string(), "--data-dir", At(data).string()};
    if (!record.empty()) args.insert(args.end(), {"--record", At(record).string()});
    return RunGame(args);
  }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

TEST_F(SessionRoundTripTest, MenuVersusFightNextAndBackReplaysToTheSameTrace) {
  std::ofstream(At("script.rec"), std::ios::binary) << Script(true);
  const testing::GameRun first = Replay("script.rec", "t1.jsonl", "D1", "a.rec");
  ASSERT_EQ(first.status, 0) << first.output;
  const testing::GameRun second = Replay("a.rec", "t2.jsonl", "D2");
  ASSERT_EQ(second.status, 0) << second.output;
  const std::string played =
      "replayed " + std::to_string(kFrames) + " of " + std::to_string(kFrames) + " frames";
  EXPECT_NE(first.output.find(played), std::string::npos) << first.output;
  EXPECT_NE(second.output.find(played), std::string::npos) << second.output;
  EXPECT_EQ(Lines(ReadAll(At("a.rec"))).size(), static_cast<std::size_t>(kFrames) + 1);

  const std::vector<nlohmann::json> trace = Records(At("t1.jsonl"));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(Comparable(trace), Comparable(Records(At("t2.jsonl"))));
  const std::string save = SaveShown(At("D1"));
  EXPECT_NE(save.find("SAVE_GAME_DATA"), std::string::npos) << save;
  EXPECT_EQ(save, SaveShown(At("D2")));

  std::vector<std::string> scenes;
  std::vector<std::string> views;
  int battleLoaded = -1;
  int battleEnds = 0;
  int endedAt = -1;
  int resultAt = -1;
  int menuBackAt = -1;
  for (const nlohmann::json& r : trace) {
    const std::string event = r.value("event", "");
    const int frame = r.value("frame", -1);
    if (event == "scene") {
      const std::string scene = r.value("scene", "");
      scenes.push_back(scene + (r.contains("direction") ? "/" + r.value("direction", "") : ""));
      if (scene == "Battle") battleLoaded = frame;
    } else if (event == "view" && !r.contains("group") && r.value("view", "") != "EmptyView") {
      views.push_back(r.value("view", ""));
      if (views.back() == "VersusView") menuBackAt = frame;
    } else if (event == "battleEnd") {
      ++battleEnds;
      endedAt = frame;
      EXPECT_FALSE(r.value("isWin", true)) << r.dump();
    } else if (event == "endSequence" && r.value("step", "") == "rewardView") {
      resultAt = frame;
    }
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "MainScene", "EmptyScene/MENU_TO_INGAME", "Battle",
                                              "EmptyScene/INGAME_TO_MENU", "MainScene"}));
  EXPECT_EQ(views, (std::vector<std::string>{"MenuView", "VersusView", "RewardView", "VersusView"}));
  // The fight began after the last done press, ended once, and its reward screen was up before NEXT.
  EXPECT_GT(battleLoaded, kLastDoneAt);
  EXPECT_EQ(battleEnds, 1);
  EXPECT_GT(endedAt, battleLoaded);
  EXPECT_GT(resultAt, endedAt);
  EXPECT_LT(resultAt, kNextAt) << "the fight went on " << (endedAt - battleLoaded)
                               << " frames: the NEXT click came before the reward screen";
  EXPECT_GT(menuBackAt, kNextAt);
}

}  // namespace
}  // namespace sdlbackend
