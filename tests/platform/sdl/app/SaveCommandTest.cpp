// `valdrome save show | reset`, run as the real executable, and what a run does with a store it
// cannot read.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"
#include "engine/resources/Json.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::Executable;
using testing::GameRun;
using testing::RunGame;

// Runs the game with `input` on its standard input.
GameRun RunWithInput(const std::string& input, const std::vector<std::string>& args) {
  // The process id keeps test processes that run side by side from sharing this file. Calls within
  // one process reuse the name, which works because each call waits for its child and removes the
  // file.
  const fs::path file = fs::temp_directory_path() / ("valdrome-input-" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // shell opens the file. An empty input leaves an empty file, and the child meets end of file at
  // its first read.
  std::ofstream(file) << input;
  std::string command = "'" + Executable().string() + "'";
  // Single quotes keep spaces in paths and arguments together, so none of them may contain a
  // single quote itself.
  for (const std::string& arg : args)
    command += " '" + arg + "'";
  command += " < '" + file.string() + "' 2>&1";
  GameRun result;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
      result.output += buffer;
    const int raw = ::pclose(pipe);
    // pclose gives a wait status, not an exit code. A child ended by a signal becomes -1, which
    // matches neither the 0 nor the 1 that the tests expect.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  fs::remove(file);
  return result;
}

class SaveCommandTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs without a folder or
  // an executable.
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is missing: build the valdrome target first";
  }
  std::string Dir() const { return (scratch.path() / "data").string(); }
  fs::path Store() const { return scratch.path() / "data" / "secure.dat"; }

  // Saves `count` times, as play would.
  void Play(int count) {
    // Each save adds one to the record's power, so a fresh store holds power 3 after Play(3). The
    // ASSERT below leaves only this helper; the calling test goes on.
    const GameRun run = RunGame({"save", "stress", "--count", std::to_string(count), "--data-dir", Dir()});
    ASSERT_EQ(run.status, 0) << run.output;
  }
  // GoogleTest's ASSERT macros need a void function, hence EXPECT here. With exceptions turned
  // off, the parser returns a discarded value for bad text, so the failure can print the output.
  engine::Json Show() {
    const GameRun run = RunGame({"save", "show", "--data-dir", Dir()}, true);
    EXPECT_EQ(run.status, 0) << run.output;
    engine::Json shown = engine::Json::parse(run.output, nullptr, false);
    EXPECT_FALSE(shown.is_discarded()) << run.output;
    return shown;
  }
  // Makes secure.dat something that opens but cannot be read (for root too); returns what it was.
  std::string BreakStore() {
    const std::string bytes = testing::ReadAll(Store());
    fs::create_directory(scratch.path() / "elsewhere");
    fs::rename(Store(), scratch.path() / "elsewhere" / "secure.dat");
    // Opening a directory for reading works but reading bytes from it fails whatever the user's
    // rights, which removing permissions would not achieve for root.
    fs::create_directory_symlink(scratch.path() / "elsewhere", Store());
    return bytes;
  }
  std::string KeptStore() const { return testing::ReadAll(scratch.path() / "elsewhere" / "secure.dat"); }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

TEST_F(SaveCommandTest, ShowPrintsTheRecordAndTheSettingsAndChangesNothing) {
  fs::create_directories(Dir());
  std::ofstream(fs::path(Dir()) / "prefs.json") << R"({"SoundOn": 0, "GAME_DIFF": 2})";
  Play(3);
  const std::string before = testing::ReadAll(Store());

  const engine::Json shown = Show();
  EXPECT_EQ(shown["dataFolder"], Dir());
  EXPECT_EQ(shown["SAVE_GAME_DATA"]["power"], 3);
  EXPECT_EQ(shown["SAVE_GAME_DATA"]["codeVersion"], 2);
  EXPECT_FALSE(shown["SAVE_GAME_DATA"]["unlockCharacter"].empty());
  EXPECT_TRUE(shown["TOURNAMENT_DATA"].is_null());
  EXPECT_EQ(shown["settings"]["SoundOn"], 0);
  // prefs.json does not name MusicOn, so this 1 is the default, while the 0 and 2 around it come
  // from the file.
  EXPECT_EQ(shown["settings"]["MusicOn"], 1);
  EXPECT_EQ(shown["settings"]["GAME_DIFF"], 2);
  EXPECT_GE(shown["settings"]["CurDay"], 1);
  EXPECT_EQ(testing::ReadAll(Store()), before);
}

TEST_F(SaveCommandTest, ResetErasesOnlyAfterAYesAndKeepsTheSettings) {
  fs::create_directories(Dir());
  std::ofstream(fs::path(Dir()) / "prefs.json") << R"({"MusicOn": 0})";
  Play(2);

  struct Case {
    const char* answer;  // on the terminal; null: --yes
    bool erased;
  };
  // End of input without an answer counts as a no, and a refusal ends with status 1.
  for (const Case& c : {Case{"n\n", false}, Case{"", false}, Case{"y\n", true}, Case{nullptr, true}}) {
    SCOPED_TRACE(c.answer != nullptr ? c.answer : "--yes");
    // The "y" case erases the record, so each round saves again; otherwise the --yes case would
    // have nothing to erase.
    Play(1);
    const GameRun run = c.answer != nullptr ? RunWithInput(c.answer, {"save", "reset", "--data-dir", Dir()})
                                            : RunGame({"save", "reset", "--yes", "--data-dir", Dir()});
    EXPECT_EQ(run.status, c.erased ? 0 : 1) << run.output;
    const engine::Json shown = Show();
    EXPECT_EQ(shown["SAVE_GAME_DATA"].is_null(), c.erased);
    EXPECT_EQ(shown["settings"]["MusicOn"], 0);
  }
}

TEST_F(SaveCommandTest, AnUnreadableStoreIsAClearErrorAndIsNeverWrittenOver) {
  Play(5);
  const std::string bytes = BreakStore();

  // With --yes the refusal cannot come from a missing answer, which also ends with status 1.
  const GameRun reset = RunGame({"save", "reset", "--yes", "--data-dir", Dir()});
  EXPECT_EQ(reset.status, 1) << reset.output;
  EXPECT_NE(reset.output.find("nothing was changed"), std::string::npos) << reset.output;
  const GameRun show = RunGame({"save", "show", "--data-dir", Dir()});
  EXPECT_EQ(show.status, 1) << show.output;
  EXPECT_NE(show.output.find("cannot read the save in " + Dir()), std::string::npos) << show.output;
  EXPECT_NE(show.output.find(Store().string()), std::string::npos) << show.output;

  // A run plays on, saves nothing, says so and ends with status 1.
  const GameRun game = RunGame({"--headless", "--frames", "3", "--data-dir", Dir()});
  EXPECT_EQ(game.status, 1) << game.output;
  EXPECT_NE(game.output.find("saving failed"), std::string::npos) << game.output;
  // Replacing secure.dat by a rename would remove the link, and writing through it would change
  // the kept bytes; these two checks cover both.
  EXPECT_TRUE(fs::is_symlink(Store()));
  EXPECT_EQ(KeptStore(), bytes);
}

}  // namespace
}  // namespace sdlbackend
