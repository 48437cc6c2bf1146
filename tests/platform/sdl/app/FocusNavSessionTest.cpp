// Three recorded sessions through the real executable, each with one kind of input only: keys,
// a gamepad, finger taps (and the phone's back key, the one way a touch player asks to quit). The
// presses were timed by hand and played through `--replay … --record`. Each goes boot → main menu → mode
// select → versus (both warriors and the stage picked) → fight → pause → exit → main menu → settings → sound
// off → back → quit question → yes. The recording is replayed and recorded again, that recording replayed
// once more: both runs leave the same trace, and the saved settings have the sound off.
//
// The fight is paused about ten seconds in (an idle player lasts well over a minute), so the moment
// it is paused can move by seconds either way without changing the session.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"
#include "SessionTrace.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::Comparable;
using testing::Lines;
using testing::ReadAll;
using testing::Records;
using testing::RunGame;

struct Session {
  const char* file;
  // The only kinds of input event the recording holds (InputEvent's JSON names).
  std::set<std::string> kinds;
};

std::ostream& operator<<(std::ostream& out, const Session& s) {
  return out << s.file;
}

nlohmann::json SaveShown(const fs::path& dataDir) {
  const testing::GameRun run = RunGame({"save", "show", "--data-dir", dataDir.string()}, true);
  EXPECT_EQ(run.status, 0) << run.output;
  nlohmann::json shown = nlohmann::json::parse(run.output, nullptr, false);
  if (shown.is_object()) shown.erase("dataFolder");
  return shown;
}

class FocusNavSessionTest : public ::testing::TestWithParam<Session> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(testing::Executable())) << testing::Executable() << " is missing";
  }
  fs::path At(const std::string& name) const { return scratch.path() / name; }
  testing::GameRun Replay(const fs::path& rec, const std::string& trace, const std::string& data,
                          const std::string& record = "") {
    std::vector<std::string> args{"--headless",       "--replay",   rec.string(),     "--trace",
                                  At(trace).string(), "--data-dir", At(data).string()};
    if (!record.empty()) args.insert(args.end(), {"--record", At(record).string()});
    return RunGame(args);
  }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

TEST_P(FocusNavSessionTest, ReplaysToTheSameTraceAndLeavesTheSoundOff) {
  const fs::path recording = fs::path(VALDROME_TEST_CONTENT_DIR) / "Recordings" / GetParam().file;
  const std::vector<std::string> lines = Lines(ReadAll(recording));
  ASSERT_GT(lines.size(), 1u) << recording;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const nlohmann::json frame = nlohmann::json::parse(lines[i]);
    for (const nlohmann::json& event : frame.value("in", nlohmann::json::array())) {
      const std::string kind = event.at(0).get<std::string>();
      EXPECT_TRUE(GetParam().kinds.count(kind) == 1 || kind == "view")
          << "frame " << i << ": " << event.dump();
    }
  }

  // A second longer than the session: the quit, not the end of the recording, ends the run.
  const std::size_t frames = lines.size() - 1;
  {
    std::ofstream longer(At("longer.rec"), std::ios::binary);
    longer << ReadAll(recording);
    for (int i = 0; i < 60; ++i)
      longer << "{}\n";
  }
  const testing::GameRun first = Replay(At("longer.rec"), "t1.jsonl", "D1", "again.rec");
  ASSERT_EQ(first.status, 0) << first.output;
  const testing::GameRun second = Replay(At("again.rec"), "t2.jsonl", "D2");
  ASSERT_EQ(second.status, 0) << second.output;
  const std::vector<nlohmann::json> trace = Records(At("t1.jsonl"));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(Comparable(trace), Comparable(Records(At("t2.jsonl"))));

  const nlohmann::json save = SaveShown(At("D1"));
  ASSERT_TRUE(save.is_object()) << save.dump();
  EXPECT_EQ(save.at("settings").at("SoundOn"), 0) << save.dump();
  EXPECT_EQ(save, SaveShown(At("D2")));

  std::vector<std::string> scenes;
  std::vector<std::string> views;
  int battleEnds = 0;
  for (const nlohmann::json& r : trace) {
    const std::string event = r.value("event", "");
    if (event == "scene") {
      scenes.push_back(r.value("scene", "") +
                       (r.contains("direction") ? "/" + r.value("direction", "") : ""));
    } else if (event == "view" && !r.contains("group") && r.value("view", "") != "EmptyView") {
      views.push_back(r.value("view", ""));
    } else if (event == "battleEnd") {
      ++battleEnds;
    }
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "MainScene", "EmptyScene/MENU_TO_INGAME", "Battle",
                                              "EmptyScene/INGAME_TO_MENU", "MainScene"}));
  EXPECT_EQ(views, (std::vector<std::string>{"MenuView", "SelectModeView", "VersusView", "PauseView",
                                             "MenuView", "SettingView", "MenuView"}));
  EXPECT_EQ(battleEnds, 0) << "the fight was left from the pause screen";
  const std::string played =
      "replayed " + std::to_string(frames) + " of " + std::to_string(frames + 60) + " frames";
  EXPECT_NE(first.output.find(played), std::string::npos) << first.output;
  EXPECT_EQ(Lines(ReadAll(At("again.rec"))).size(), frames + 1);

  // Both warriors were picked: the defaults would put one warrior on both sides.
  std::set<std::string> player, bot;
  for (const nlohmann::json& r : trace) {
    const std::string fighter = r.value("fighter", "");
    if (fighter.rfind("Player_", 0) == 0) player.insert(fighter.substr(7));
    if (fighter.rfind("NPC_", 0) == 0) bot.insert(fighter.substr(4));
  }
  ASSERT_EQ(player.size(), 1u);
  ASSERT_EQ(bot.size(), 1u);
  EXPECT_NE(*player.begin(), *bot.begin());
}

INSTANTIATE_TEST_SUITE_P(Sessions, FocusNavSessionTest,
                         ::testing::Values(Session{"focusnav_keys.rec", {"key"}},
                                           Session{"focusnav_pad.rec", {"pad", "axis"}},
                                           Session{"focusnav_touch.rec", {"ptr", "back"}}),
                         [](const ::testing::TestParamInfo<Session>& info) {
                           const std::string file = info.param.file;
                           return file.substr(9, file.size() - 9 - 4);
                         });

}  // namespace
}  // namespace sdlbackend
