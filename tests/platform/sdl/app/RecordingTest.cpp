// `valdrome battle --record / --replay`, run as the real executable: a recorded fight replays to the
// same trace, and a bad recording is refused with one line that names the file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::Executable;
using testing::ReadAll;
using RunResult = testing::GameRun;

RunResult RunGame(const std::vector<std::string>& args) {
  // Stderr stays mixed into the output, which the tests of refused recordings need to find the
  // error line.
  return testing::RunGame(args);
}

// A newline at the end does not add an empty last line, but blank lines in between are kept. For a
// recording, entry 0 is the header and entry i + 1 is frame i.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The step of 0.016666668 is 60 frames a second, so frame 300 of the scripted fight falls at 5
// seconds, after the opening.
const char* const kHeader =
    R"({"recording":"valdrome-input","version":1,"seed":5,"dt":0.016666668,)"
    R"("match":{"p1":1,"p2":2,"map":1,"mode":"VERSUS","ai":1},"axes":["Horizontal","Vertical"],)"
    R"("buttons":["ATK","KI","TELEPORT","TRANSFORM_POWER","SPECIAL","BLOCK","CHARGE","SCREEN_TAB"]})";

// A player that walks in, throws a combo, blocks, then teleports (the fight opens after ~4.5 s).
std::string ScriptedFight(int frames) {
  std::string text = std::string(kHeader) + "\n";
  for (int i = 0; i < frames; ++i) {
    // The frame ranges below do not overlap, so at most one of them replaces the idle frame.
    std::string frame = "{}";
    if (i >= 300 && i < 350) frame = R"({"axes":{"Horizontal":1}})";
    // Presses on frames 350, 360, 370 and 380. The idle frames between them release the button, so
    // each counts as a new press.
    if (i >= 350 && i < 390 && i % 10 == 0) frame = R"({"held":["ATK"],"down":["ATK"]})";
    if (i >= 400 && i < 430) frame = R"({"held":["BLOCK"]})";
    if (i == 440) frame = R"({"held":["TELEPORT"],"down":["TELEPORT"]})";
    text += frame + "\n";
  }
  return text;
}

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    // A failed assertion here keeps the test body from running, so a missing build gives this one
    // message instead of a failure for each run of the game.
    ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is missing: build the valdrome target first";
  }
  fs::path At(const std::string& name) const { return scratch.path() / name; }
  // Puts the subcommand and common options in front of the test's own. Runs that are compared get
  // different data folders, so nothing saved by the first can change the second.
  std::vector<std::string> Battle(std::vector<std::string> args, const std::string& dataDir) {
    args.insert(args.begin(), {"battle", "--headless", "--data-dir", At(dataDir).string()});
    return args;
  }

  // The game is a child process and inherits these variables, so they have to be set before it is
  // started.
  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

TEST_F(RecordingTest, AScriptedFightRecordedThenReplayedGivesTheSameTrace) {
  Write(At("script.rec"), ScriptedFight(480));
  // Played from the script and recorded at the same time, then played from that recording.
  const RunResult first = RunGame(Battle({"--replay", At("script.rec").string(), "--record",
                                          At("fight.rec").string(), "--trace", At("first.jsonl").string()},
                                         "data1"));
  ASSERT_EQ(first.status, 0) << first.output;
  const RunResult second = RunGame(
      Battle({"--replay", At("fight.rec").string(), "--trace", At("second.jsonl").string()}, "data2"));
  ASSERT_EQ(second.status, 0) << second.output;

  const std::string trace = ReadAll(At("first.jsonl"));
  EXPECT_EQ(trace, ReadAll(At("second.jsonl")));
  // The script drove the player's fighter.
  for (const char* state : {"MOVE_STATE", "ATTACK_COMBO_0_STATE", "BLOCK_STATE"}) {
    // The closing quote is left out, so a state whose name goes on after this text matches too.
    EXPECT_NE(trace.find(std::string("\"stateName\":\"") + state), std::string::npos) << state;
  }
  const std::vector<std::string> recorded = Lines(ReadAll(At("fight.rec")));
  ASSERT_EQ(recorded.size(), 481u);
  EXPECT_NE(recorded[0].find("\"seed\":5"), std::string::npos) << recorded[0];
  // Entry 301 is frame 300, the first one that walks. The script says 1 and the recording says
  // 1.0, so the frame was written anew and not copied.
  EXPECT_EQ(recorded[301], R"({"axes":{"Horizontal":1.0}})");
  EXPECT_NE(second.output.find("replayed 480 of 480 frames"), std::string::npos) << second.output;
}

TEST_F(RecordingTest, ALiveRunRecordsItsSeedAndMatchAndReplaysExactly) {
  const RunResult recorded =
      RunGame(Battle({"--seed", "11", "--p2", "3", "--map", "2", "--frames", "400", "--record",
                      At("live.rec").string(), "--trace", At("live.jsonl").string()},
                     "data1"));
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const std::string header = Lines(ReadAll(At("live.rec"))).at(0);
  // The step is given without its last digits, so the check does not depend on how the float is
  // rounded when printed.
  for (const char* field : {"\"seed\":11", "\"p2\":3", "\"map\":2", "\"dt\":0.01666666"}) {
    EXPECT_NE(header.find(field), std::string::npos) << field << " in " << header;
  }
  // No seed, map or fighter is passed here: the replay has to take them all from the recording's
  // header.
  const RunResult replayed =
      RunGame(Battle({"--replay", At("live.rec").string(), "--trace", At("replay.jsonl").string()}, "data2"));
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  const std::string trace = ReadAll(At("live.jsonl"));
  EXPECT_FALSE(trace.empty());
  EXPECT_EQ(trace, ReadAll(At("replay.jsonl")));
}

struct BadCase {
  const char* name;
  const char* content;  // null: the file does not exist
  const char* reason;
};
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes the scratch folder and the dummy drivers from RecordingTest and adds the case as a
// parameter.
class BadRecordingTest : public RecordingTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadRecordingTest, IsRefusedWithOneLineNamingTheFile) {
  const BadCase& c = GetParam();
  const fs::path file = At("bad.rec");
  // With null content nothing is written, so the path does not exist. An empty string still
  // creates a file of zero bytes, which is a different error.
  if (c.content != nullptr) Write(file, c.content);
  const RunResult run = RunGame(Battle({"--replay", file.string()}, "data"));
  EXPECT_EQ(run.status, 2) << run.output;
  std::vector<std::string> ours;
  for (const std::string& line : Lines(run.output)) {
    // rfind with position 0 matches only at the start of the line. Other output may be mixed in,
    // so just the game's own messages are counted.
    if (line.rfind("valdrome: ", 0) == 0) ours.push_back(line);
  }
  ASSERT_EQ(ours.size(), 1u) << run.output;
  EXPECT_NE(ours[0].find(file.string()), std::string::npos) << ours[0];
  EXPECT_NE(ours[0].find(c.reason), std::string::npos) << ours[0];
}

// These strings live at namespace scope because the cases keep only the pointers from c_str(),
// which have to stay valid until the tests run.
const std::string kGoodHeader = std::string(kHeader) + "\n";
const std::string kUnknownButton = kGoodHeader + "{}\n{\"held\":[\"JUMP\"]}\n";
// The blank line sits between two good frames, so it cannot pass for the end of the file.
const std::string kBlankLine = kGoodHeader + "{}\n\n{}\n";
const std::string kTooFast =
    std::string(R"({"recording":"valdrome-input","version":1,"seed":5,"dt":2,)") +
    R"("match":{"p1":1,"p2":2,"map":1,"mode":"VERSUS","ai":1},"axes":[],"buttons":[]})" + "\n{}\n";
// Well formed as a recording; it is refused because no warrior has number 999. The message speaks
// of --p1 although the value came from the file, and the test still requires the file's name in
// it.
const std::string kNoWarrior =
    std::string(R"({"recording":"valdrome-input","version":1,"seed":5,"dt":0.02,)") +
    R"("match":{"p1":999,"p2":2,"map":1,"mode":"VERSUS","ai":1},"axes":[],"buttons":[]})" + "\n{}\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordingTest,
    ::testing::Values(
        BadCase{"Missing", nullptr, "cannot open it"}, BadCase{"Empty", "", "the file is empty"},
        BadCase{"NotJson", "hello\n{}\n", "line 1: not valid JSON"},
        BadCase{"AnotherFile", "{\"frames\":[]}\n{}\n", "line 1: not a valdrome input recording"},
        BadCase{"NewerVersion", "{\"recording\":\"valdrome-input\",\"version\":9}\n",
                "line 1: version 9 is not supported"},
        BadCase{"NoFrames", kGoodHeader.c_str(), "the recording has no frames"},
        BadCase{"UnknownButton", kUnknownButton.c_str(), "line 3: held[0]: unknown button 'JUMP'"},
        BadCase{"BlankLine", kBlankLine.c_str(), "line 3: empty line"},
        BadCase{"StepOutOfRange", kTooFast.c_str(), "line 1: dt: expected a frame step"},
        BadCase{"UnknownWarrior", kNoWarrior.c_str(), "--p1 999: no warrior"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdlbackend
