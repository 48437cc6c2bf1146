// Whole-session recordings run by the real executable: pointer clicks on the battle's pause button
// are recorded and replay to the same trace, a version 1 recording replays as it did, and a
// recording whose game was killed replays what had been written.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"
#include "SessionScript.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;
using testing::RunGame;

// The pause button sits at the top of the screen, in the middle (the fight opens after ~4.5 s); a
// tap anywhere on the pause screen resumes.
constexpr int kPauseAt = 400;
constexpr int kResumeAt = 520;
constexpr int kFrames = 700;

std::string Script(bool clicks) {
  testing::SessionScript script;
  script.Idle(300);
  for (int i = 0; i < 40; ++i)
    script.Frame(R"({"axes":{"Horizontal":1}})");
  script.Idle(kPauseAt - 340);
  if (clicks) {
    script.Click(640, 40).Idle(kResumeAt - kPauseAt - 2).Tap(300, 500);
  } else {
    script.Idle(kResumeAt - kPauseAt + 2);
  }
  return script.Idle(kFrames - kResumeAt - 2).Text();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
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

class SessionTapeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(testing::Executable())) << testing::Executable() << " is missing";
  }
  fs::path At(const std::string& name) const { return scratch.path() / name; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(At(name), std::ios::binary) << text;
  }
  testing::GameRun Replay(const std::string& rec, const std::string& trace, const std::string& record = "") {
    std::vector<std::string> args{"battle",   "--headless",     "--data-dir", At("data_" + trace).string(),
                                  "--replay", At(rec).string(), "--trace",    At(trace).string()};
    if (!record.empty()) args.insert(args.end(), {"--record", At(record).string()});
    return RunGame(args);
  }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

TEST_F(SessionTapeRunTest, ClicksOnThePauseButtonAreRecordedAndReplayToTheSameTrace) {
  Write("clicks.rec", Script(true));
  Write("still.rec", Script(false));
  const testing::GameRun first = Replay("clicks.rec", "first.jsonl", "session.rec");
  ASSERT_EQ(first.status, 0) << first.output;
  const testing::GameRun second = Replay("session.rec", "second.jsonl");
  ASSERT_EQ(second.status, 0) << second.output;
  const testing::GameRun still = Replay("still.rec", "still.jsonl");
  ASSERT_EQ(still.status, 0) << still.output;

  const std::string trace = ReadAll(At("first.jsonl"));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace, ReadAll(At("second.jsonl")));
  const std::string save = SaveShown(At("data_first.jsonl"));
  EXPECT_NE(save.find("SAVE_GAME_DATA"), std::string::npos) << save;
  EXPECT_EQ(save, SaveShown(At("data_second.jsonl")));
  // The clicks paused the fight: without them it runs differently.
  EXPECT_NE(trace, ReadAll(At("still.jsonl")));

  const std::vector<std::string> recorded = Lines(ReadAll(At("session.rec")));
  ASSERT_EQ(recorded.size(), static_cast<std::size_t>(kFrames) + 1);
  EXPECT_NE(recorded[0].find(R"("version":2)"), std::string::npos) << recorded[0];
  EXPECT_NE(recorded[1].find(R"(["view",1280,720])"), std::string::npos) << recorded[1];
  EXPECT_NE(recorded[1 + kPauseAt].find(R"(["move",640.0,40.0],["mouse",0,1])"), std::string::npos)
      << recorded[1 + kPauseAt];
  EXPECT_NE(recorded[1 + kResumeAt].find(R"(["ptr",1,"began",300.0,500.0])"), std::string::npos)
      << recorded[1 + kResumeAt];
  EXPECT_NE(second.output.find("replayed 700 of 700 frames"), std::string::npos) << second.output;
}

TEST_F(SessionTapeRunTest, AVersion1RecordingReplaysAsBeforeAndItsRerecordingToo) {
  const fs::path opening = fs::path(VALDROME_TEST_CONTENT_DIR) / "Recordings" / "struggle_opening.rec";
  Write("opening.rec", ReadAll(opening));
  const testing::GameRun first = Replay("opening.rec", "v1.jsonl", "v2.rec");
  ASSERT_EQ(first.status, 0) << first.output;
  const testing::GameRun again = Replay("opening.rec", "v1_again.jsonl");
  ASSERT_EQ(again.status, 0) << again.output;
  const testing::GameRun second = Replay("v2.rec", "v2.jsonl");
  ASSERT_EQ(second.status, 0) << second.output;
  const std::string trace = ReadAll(At("v1.jsonl"));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace, ReadAll(At("v1_again.jsonl")));
  EXPECT_EQ(trace, ReadAll(At("v2.jsonl")));
  EXPECT_NE(ReadAll(At("v2.rec")).find(R"("version":2)"), std::string::npos);
}

// Lines of `file` that end with a newline.
std::size_t WholeLines(const fs::path& file) {
  const std::string text = ReadAll(file);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Runs the game in a (dummy) window, paced at 60 frames a second as a person would play it, kills
// it once the recording shows enough frames, and replays what the file holds.
TEST_F(SessionTapeRunTest, AKilledRecordingReplaysWhatWasFlushed) {
  const std::string exe = testing::Executable().string();
  const std::string data = At("data_live").string();
  const std::string rec = At("live.rec").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 1);
    ::dup2(devnull, 2);
    ::execl(exe.c_str(), exe.c_str(), "battle", "--data-dir", data.c_str(), "--record", rec.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Idle frames are 3 bytes: unflushed, the first of them would reach the file only with a full
  // write buffer (several kilobytes, most of a minute of play), all at once.
  constexpr std::size_t kSeen = 1 + 90;
  constexpr std::size_t kBuffer = 4096;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (WholeLines(rec) < kSeen && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::size_t seen = WholeLines(rec);
  const std::size_t bytes = ReadAll(rec).size();
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(seen, kSeen) << "the game wrote no frames";
  EXPECT_LT(bytes, kBuffer) << "the frames reached the file only when a write buffer filled";

  const std::size_t frames = WholeLines(rec) - 1;
  const testing::GameRun replay = Replay("live.rec", "replay.jsonl", "again.rec");
  ASSERT_EQ(replay.status, 0) << replay.output;
  const std::string played =
      "replayed " + std::to_string(frames) + " of " + std::to_string(frames) + " frames";
  EXPECT_NE(replay.output.find(played), std::string::npos) << replay.output;
  // The replay fed exactly the recorded input (the first frame also names the viewport).
  const std::vector<std::string> live = Lines(ReadAll(rec));
  const std::vector<std::string> again = Lines(ReadAll(At("again.rec")));
  ASSERT_EQ(again.size(), frames + 1);
  for (std::size_t i = 2; i <= frames; ++i)
    ASSERT_EQ(again[i], live[i]) << "frame " << i;
}

}  // namespace
}  // namespace sdlbackend
