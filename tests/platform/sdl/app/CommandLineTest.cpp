// The command line as a new user meets it, in the real executable: bad values are refused in one
// clear line with status 2, the common options work on every command, the ids the match options
// take can be listed, and runs that need no person's save leave the player's folder alone.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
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
using testing::ScopedEnv;

// The game's own content, beside the tests' content folder.
fs::path GameContent() {
  // Two parent_path() steps drop the last two components: `/r/tests/content` becomes `/r`, then
  // `/r/content`. The configured path must have no trailing slash, since the first step would then
  // remove only that slash.
  return fs::path(VALDROME_TEST_CONTENT_DIR).parent_path().parent_path() / "content";
}

// A final newline adds no empty last line: "a\nb\n" gives two entries. The list test relies on
// this when it compares the number of lines with the number of records.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Without a newline, find returns npos and substr hands back the whole text, so one-line and empty
// outputs work too.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// Fixture for runs of the real executable. Its members are built before SetUp and destroyed after
// the test body, so the environment and the scratch folder outlast every run a test makes.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // scratch folder or an executable.
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is missing: build the valdrome target first";
  }

  // Only builds the path and creates nothing. Tests that need an existing folder make it
  // themselves, and the "missing content folder" case depends on `nowhere` not being there.
  std::string At(const std::string& name) const { return (scratch.path() / name).string(); }

  // SDL's dummy drivers let the tests run on a machine with no display or sound device. A test
  // that needs other drivers declares its own ScopedEnv, which goes out of scope before these do.
  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

// One refused command line and what must be printed for it.
struct Refusal {
  const char* name;
  std::vector<std::string> args;
  // Compared as a whole, so a change of wording, or anything printed ahead of the refusal, fails
  // the case.
  std::string line;  // the first line printed
  // False means the usage must be absent, not that it is ignored. Here it is false for the ids
  // looked up in the content's tables and true for the other refusals.
  bool usage;        // the usage follows
};

TEST_F(CommandLineTest, ABadValueIsRefusedInOneLineWithStatusTwo) {
  // This folder has to exist: an empty content folder is answered with the list of files it lacks,
  // a missing one with "no folder".
  const std::string empty = At("empty");
  fs::create_directories(empty);
  const std::string png = At("shot.png");
  const std::vector<Refusal> cases = {
      {"no frames", {"--headless", "--frames", "0"}, "valdrome: --frames: must be at least 1", true},
      {"negative frames",
       {"battle", "--headless", "--frames", "-3"},
       "valdrome: --frames: must be at least 1",
       true},
      {"frames in words", {"--frames", "ten"}, "valdrome: --frames: 'ten' is not a whole number", true},
      {"no shot frames",
       {"shot", "--out", png, "--frames", "0"},
       "valdrome: --frames: must be at least 1",
       true},
      {"shot size without a height",
       {"shot", "--out", png, "--size", "2340"},
       "valdrome: --size: '2340': expected WIDTHxHEIGHT, each 64 to 8192 pixels (2340x1080)",
       true},
      {"shot size too small",
       {"shot", "--out", png, "--size", "32x1080"},
       "valdrome: --size: '32x1080': expected WIDTHxHEIGHT, each 64 to 8192 pixels (2340x1080)",
       true},
      {"no fights", {"sim", "--fights", "0"}, "valdrome: --fights: must be at least 1", true},
      {"no step",
       {"--headless", "--fixed-dt", "0"},
       "valdrome: --fixed-dt: must be between 0.001 and 0.25 seconds",
       true},
      {"empty content folder",
       {"battle", "--headless", "--content-dir", empty},
       "valdrome: --content-dir: " + empty +
           " is not the game's content folder: no Settings/Controls.json, Settings/SortingLayers.json, "
           "Settings/FighterPalette.json, DataTable/ConfigWarrior.json, DataTable/ConfigBattleMap.json, "
           "Scenes/Battle.json, Scenes/Demo.json",
       true},
      {"missing content folder",
       {"sim", "--content-dir", At("nowhere")},
       "valdrome: --content-dir: no folder " + At("nowhere"),
       true},
      {"frames of a simulation",
       {"sim", "--frames", "100"},
       "valdrome: --frames: sim runs whole fights (see --fights) at a fixed 1/60 s step",
       true},
      {"seed of a list",
       {"list", "maps", "--seed", "4"},
       "valdrome: --seed: list only reads the content's tables",
       true},
      {"unknown list",
       {"list", "fighters"},
       "valdrome: table: 'fighters' is not warriors, maps or modes",
       true},
      {"unknown warrior",
       {"battle", "--headless", "--p1", "77", "--data-dir", At("data")},
       "valdrome: --p1 77: no warrior with that id in DataTable/ConfigWarrior (ids 1-10, 101-110, 207, 209, "
       "21000000-21000001, 32000000-32000001; see `valdrome list warriors`)",
       false},
      {"unknown map",
       {"sim", "--map", "40"},
       "valdrome sim: --map 40: no map with that id in DataTable/ConfigBattleMap (ids 1-6; see `valdrome "
       "list "
       "maps`)",
       false},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = RunGame(c.args);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(FirstLine(run.output), c.line) << run.output;
    // Compares two bools, so both a missing usage and an unwanted one fail.
    EXPECT_EQ(run.output.find("Usage:") != std::string::npos, c.usage) << run.output;
  }
}

TEST_F(CommandLineTest, ModeNamesAreTakenInAnyCaseAndTrainingAsTheCodeNameTraning) {
  // Covers both spellings of the training mode in capitals, one in lower case, and two other modes
  // in mixed and lower case. Status 0 after two frames shows that the name was accepted; which
  // mode was played is not checked.
  for (const char* mode : {"TRAINING", "training", "TRANING", "Versus", "boss"}) {
    SCOPED_TRACE(mode);
    const GameRun run =
        RunGame({"battle", "--headless", "--frames", "2", "--mode", mode, "--data-dir", At("data")});
    EXPECT_EQ(run.status, 0) << run.output;
  }
}

// A command line that must succeed. The name labels failures, and in the player's folder test it
// also becomes part of a folder name.
struct CommonUse {
  const char* name;
  std::vector<std::string> args;
};

// Each command with every common option that means something to it: none is refused.
TEST_F(CommandLineTest, EveryCommandTakesTheCommonOptions) {
  const std::string content = GameContent().string();
  const std::string data = At("data");
  const std::vector<std::string> common = {"--data-dir", data, "--content-dir", content,
                                           "--seed",     "3",  "--stats"};
  // Takes its arguments by value and appends the shared options to that copy, so they land after
  // the subcommand and its own options: `sim --headless … --data-dir … --stats`.
  const auto with = [&common](std::vector<std::string> args) {
    args.insert(args.end(), common.begin(), common.end());
    return args;
  };
  // `list` spells out its options instead of using with(), because it refuses --seed. `sim` gets
  // no --frames for the same reason: it runs whole fights. Both refusals are checked in the first
  // test.
  const std::vector<CommonUse> cases = {
      {"demo", with({"--headless", "--frames", "2", "--fixed-dt", "0.02"})},
      {"battle", with({"battle", "--headless", "--frames", "2", "--fixed-dt", "0.02"})},
      {"shot", with({"shot", "--out", At("shot.png"), "--headless", "--frames", "2", "--fixed-dt", "0.02"})},
      {"sim", with({"sim", "--headless", "--fights", "1", "--ai", "4", "--pilot", "idle"})},
      {"save", with({"save", "show", "--headless", "--frames", "2", "--fixed-dt", "0.02"})},
      {"list", {"list", "maps", "--headless", "--data-dir", data, "--content-dir", content}},
  };
  for (const CommonUse& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = RunGame(c.args);
    EXPECT_EQ(run.status, 0) << run.output;
  }
}

TEST_F(CommandLineTest, EveryCommandAnswersVersionAndHelp) {
  // The empty entry is the executable without a subcommand. `save` appears both with and without
  // its `show` action.
  const std::vector<std::vector<std::string>> commands = {{},       {"battle"},       {"shot"}, {"sim"},
                                                          {"save"}, {"save", "show"}, {"list"}};
  for (const std::vector<std::string>& command : commands) {
    // back() on an empty vector is undefined, so the bare command needs a label of its own.
    SCOPED_TRACE(command.empty() ? "default" : command.back());
    std::vector<std::string> args = command;
    args.push_back("--version");
    const GameRun version = RunGame(args);
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_TRUE(version.output.starts_with("Valdrome ")) << version.output;
    // Overwrites --version in place, so the command words before it stay the same for the second
    // run.
    args.back() = "--help";
    const GameRun help = RunGame(args);
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos) << help.output;
  }
}

// The lines of `valdrome list` against the tables read here.
TEST_F(CommandLineTest, ListNamesEveryWarriorAndMapOfTheTables) {
  for (const char* table : {"warriors", "maps"}) {
    SCOPED_TRACE(table);
    const std::string file = std::string(table) == "warriors" ? "ConfigWarrior.json" : "ConfigBattleMap.json";
    // The last two arguments make malformed JSON throw, which fails the test, and let the tables
    // contain comments.
    const nlohmann::json records =
        nlohmann::json::parse(ReadAll(GameContent() / "DataTable" / file), nullptr, true, true)["records"];
    const GameRun run = RunGame({"list", table}, true);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    // Must be fatal: the loop below indexes records by line number. Equal counts also mean that
    // the list has no heading or closing line.
    ASSERT_EQ(lines.size(), records.size()) << run.output;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Extraction stops at the first character after the digits, so only the leading id is read.
      // A line that doesn't start with a number leaves 0. Comparing index by index also requires
      // the table's order.
      std::istringstream line(lines[i]);
      int id = 0;
      line >> id;
      EXPECT_EQ(id, records[i]["id"].get<int>()) << lines[i];
      EXPECT_NE(lines[i].find(records[i]["name"].get<std::string>()), std::string::npos) << lines[i];
    }
  }
}

TEST_F(CommandLineTest, ListShowsTransformationsAndModeNames) {
  const std::vector<std::string> warriors = Lines(RunGame({"list", "warriors"}, true).output);
  ASSERT_FALSE(warriors.empty());
  // Warrior 1 transforms into 101 (its fighter info), and 101 says whose form it is.
  const nlohmann::json info = nlohmann::json::parse(ReadAll(GameContent() / "CharacterInfo" / "ember.json"));
  // Checks the premise first: if the content gives this warrior another form, the failure points
  // here and not at the wording of the list.
  ASSERT_EQ(info["transformLevel"].get<int>(), 101);
  EXPECT_NE(warriors[0].find("transforms into 101"), std::string::npos) << warriors[0];
  // The form's line is searched for because its position isn't fixed here. The space in "101 "
  // keeps a longer id such as 1010 from matching.
  bool formOfOne = false;
  for (const std::string& line : warriors)
    formOfOne = formOfOne || (line.starts_with("101 ") && line.find("form of 1") != std::string::npos);
  EXPECT_TRUE(formOfOne);

  // The whole output is compared, so the column spacing, the order and the final newline all
  // count.
  EXPECT_EQ(RunGame({"list", "modes"}, true).output,
            "0         TOURNAMENT\n"
            "1         VERSUS\n"
            "2         CHALLENGES\n"
            "3         TRANING (or TRAINING)\n"
            "4         BOSS\n");
}

// Width and height from a PNG's header chunk (big-endian, bytes 16 to 23); zeros when unreadable.
std::pair<int, int> PngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach exactly to the end of the height. They are unsigned because a signed 0xD0, the
  // low byte of 720, would turn negative and spoil the OR below.
  unsigned char header[24] = {};
  // A missing file and one shorter than 24 bytes both fail this read.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
  // For a width of 2340 the bytes are 00 00 09 24: 9 × 256 + 36 = 2340.
  const auto word = [&header](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {word(16), word(20)};
}

TEST_F(CommandLineTest, AShotTakesThePictureSizeItIsGiven) {
  // Two sizes with different proportions, so a picture of one fixed size can't pass both.
  for (const auto& [size, expected] :
       {std::pair{"2340x1080", std::pair{2340, 1080}}, std::pair{"1280x720", std::pair{1280, 720}}}) {
    SCOPED_TRACE(size);
    // One file per size, so the picture from the first run can't be mistaken for the second's.
    const std::string png = At(std::string("sized_") + size + ".png");
    const GameRun run =
        RunGame({"shot", "--scene", "Boot", "--frames", "2", "--size", size, "--out", png}, true);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(PngSize(png), expected);
  }
}

// A recording plays a fight: a shot of one renders the battle without --scene Battle.
TEST_F(CommandLineTest, AShotOfAReplayRendersItsBattle) {
  const fs::path recording = fs::path(VALDROME_TEST_CONTENT_DIR) / "Recordings" / "struggle_opening.rec";
  const GameRun run =
      RunGame({"shot", "--replay", recording.string(), "--frames", "3", "--out", At("replay.png")}, true);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(": battle, renderer software"), std::string::npos) << run.output;
}

// A shot, a headless fight and a simulation without --data-dir keep nothing in the player's folder
// (nor anywhere else: their own folder goes with them); with --data-dir they keep it there.
TEST_F(CommandLineTest, RunsWithoutAPersonLeaveThePlayersFolderAlone) {
  const fs::path home = At("home");
  const fs::path temp = At("temp");
  // Both folders must exist beforehand, since is_empty throws on a missing path.
  fs::create_directories(home);
  fs::create_directories(temp);
  const ScopedEnv homeEnv("HOME", home.string());
  // Points inside home at a folder that isn't created, so anything written there makes home
  // non-empty and is caught by the same check.
  const ScopedEnv xdg("XDG_DATA_HOME", (home / "share").string());
  const ScopedEnv tmp("TMPDIR", temp.string());
  const std::vector<CommonUse> cases = {
      {"shot", {"shot", "--scene", "Battle", "--frames", "2", "--out", At("shot.png")}},
      {"headless fight", {"battle", "--headless", "--frames", "400"}},
      {"sim", {"sim", "--fights", "1", "--ai", "4", "--pilot", "idle"}},
  };
  for (const CommonUse& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = RunGame(c.args);
    ASSERT_EQ(run.status, 0) << run.output;
    // The streamed message is evaluated only on failure, when the folder has an entry. On an empty
    // folder the iterator would be at its end and must not be dereferenced.
    EXPECT_TRUE(fs::is_empty(home)) << fs::directory_iterator(home)->path();
    EXPECT_TRUE(fs::is_empty(temp)) << fs::directory_iterator(temp)->path();

    // The same command again with only --data-dir added. Each case gets its own folder, which the
    // test doesn't create, so finding it afterwards shows that the run made it.
    std::vector<std::string> kept = c.args;
    const fs::path data = scratch.path() / (std::string("kept-") + c.name);
    kept.insert(kept.end(), {"--data-dir", data.string()});
    ASSERT_EQ(RunGame(kept).status, 0);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_empty(home));
  }
}

// Sound and display probing say nothing a person should worry about.
class CommandLineQuietTest : public CommandLineTest {};

TEST_F(CommandLineQuietTest, NoSoundDeviceIsOneLine) {
  // ALSA with a configuration that names no device, whatever the machine has.
  const std::string config = At("empty.conf");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(config) << "\n";
  // Replaces the fixture's dummy driver, with which a missing sound device would never show.
  const ScopedEnv alsa("SDL_AUDIODRIVER", std::string("alsa"));
  const ScopedEnv alsaConfig("ALSA_CONFIG_PATH", config);
  // Runs without --headless, unlike most of the battle runs above.
  const GameRun run = RunGame({"--frames", "2", "--data-dir", At("data")});
  ASSERT_EQ(run.status, 0) << run.output;
  // Counts the lines that mention sound: none would mean the player isn't told, and two or more
  // that the message is repeated.
  int soundLines = 0;
  for (const std::string& line : Lines(run.output)) {
    EXPECT_FALSE(line.starts_with("ALSA lib")) << run.output;
    soundLines += line.find("sound") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(soundLines, 1) << run.output;
  EXPECT_NE(run.output.find("the game runs without sound"), std::string::npos) << run.output;
}

TEST_F(CommandLineQuietTest, ShotAndSimNeedNoDisplayNorRuntimeFolder) {
  // The fixture's dummy driver would hide a need for a display, so it is lifted here along with
  // the variables that lead to an X11 or Wayland one.
  const ScopedEnv noVideo("SDL_VIDEODRIVER", std::nullopt);
  const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  const ScopedEnv noDisplay("DISPLAY", std::nullopt);
  const ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
  const std::vector<CommonUse> cases = {
      {"shot", {"shot", "--frames", "2", "--out", At("quiet.png")}},
      {"sim", {"sim", "--fights", "1", "--ai", "4", "--pilot", "idle"}},
  };
  for (const CommonUse& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = RunGame(c.args);
    EXPECT_EQ(run.status, 0) << run.output;
    // Status 0 isn't enough: a run can succeed and still print a complaint about the absent
    // folder.
    EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace sdlbackend
