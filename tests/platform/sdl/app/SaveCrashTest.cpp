// Killing the game (SIGKILL) at random moments while it saves never loses the record or leaves it
// unreadable: after each kill `valdrome save show` finds the record as of the last write that the
// game reported, or the one write after it that it had no time to report.
//
// VALDROME_SAVE_KILLS sets the number of kills (default 200, about 12 s); VALDROME_SAVE_KILL_SEED
// the seed of the kill moments. For a long run by hand: VALDROME_SAVE_KILLS=5000.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "SdlAppTestSupport.h"
#include "engine/resources/Json.h"

namespace sdlbackend {
namespace {

namespace fs = std::filesystem;

using testing::Executable;

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// What one killed run printed and how it ended.
struct KilledRun {
  std::optional<int> loaded;  // "stress: from power N": the record it started from
  std::optional<int> saved;   // the last "saved N"
  int writes = 0;             // "saved" lines
  bool killed = false;        // ended by our SIGKILL, not on its own
  std::string output;
};

// Reads from `fd` into `text` until it holds `marker`, the writer closes, or two seconds pass.
void ReadUntil(int fd, const std::string& marker, std::string& text) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (text.find(marker) == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 50) <= 0) continue;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// Starts `valdrome save stress` and kills it `delay` after it has loaded the record and begun to
// save (or, with `duringStart`, `delay` after it was started), then reads what it printed.
KilledRun KillWhileSaving(const std::string& dataDir, std::chrono::microseconds delay, bool duringStart) {
  KilledRun run;
  int out[2];
  if (::pipe(out) != 0) return run;
  const std::string exe = Executable().string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::freopen("/dev/null", "w", stderr);
    ::execl(exe.c_str(), exe.c_str(), "save", "stress", "--data-dir", dataDir.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  if (!duringStart) ReadUntil(out[0], "stress: from power", run.output);
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    int value = 0;
    if (std::sscanf(line.c_str(), "stress: from power %d", &value) == 1) run.loaded = value;
    // A line cut by the kill has no newline and may hold half a number.
    if (std::sscanf(line.c_str(), "saved %d", &value) == 1 && !lines.eof()) {
      run.saved = value;
      ++run.writes;
    }
  }
  return run;
}

class SaveCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_TRUE(fs::exists(Executable())) << Executable() << " is missing: build the valdrome target first";
  }

  testing::ScopedEnv video{"SDL_VIDEODRIVER", std::string("dummy")};
  testing::ScopedEnv audio{"SDL_AUDIODRIVER", std::string("dummy")};
  testing::ScratchFolder scratch;
};

TEST_F(SaveCrashTest, AKillAtAnyMomentLeavesThePreviousOrTheNewRecord) {
  const int kills = EnvInt("VALDROME_SAVE_KILLS", 200);
  const int seed = EnvInt("VALDROME_SAVE_KILL_SEED", 7);
  const std::string dataDir = (scratch.path() / "data").string();
  std::mt19937 rng(static_cast<unsigned>(seed));
  // Most kills land among the writes (about one a millisecond); one in eight while the game starts
  // and reads the record.
  std::uniform_int_distribution<int> delayMicros(0, 10000);
  std::uniform_int_distribution<int> startMicros(0, 40000);
  std::bernoulli_distribution atStart(1.0 / 8);

  int stored = 0;  // power in the record after the last kill (no record yet: 0)
  int duringStart = 0, aheadOfReport = 0, writes = 0;
  for (int i = 0; i < kills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i + 1) + " of " + std::to_string(kills) + ", seed " +
                 std::to_string(seed));
    const bool early = atStart(rng);
    const KilledRun run = KillWhileSaving(
        dataDir, std::chrono::microseconds(early ? startMicros(rng) : delayMicros(rng)), early);
    ASSERT_TRUE(run.killed) << "the stress run ended on its own:\n" << run.output;
    if (run.loaded) {
      ASSERT_EQ(*run.loaded, stored) << "it started from another record";
    } else {
      ++duringStart;
    }
    writes += run.writes;

    const testing::GameRun show = testing::RunGame({"save", "show", "--data-dir", dataDir}, true);
    ASSERT_EQ(show.status, 0) << show.output;
    const engine::Json shown = engine::Json::parse(show.output, nullptr, false);
    ASSERT_FALSE(shown.is_discarded()) << show.output;
    ASSERT_TRUE(shown["keptAside"].empty()) << show.output;
    const int now = shown["SAVE_GAME_DATA"].is_null() ? 0 : shown["SAVE_GAME_DATA"]["power"].get<int>();
    const int reported = run.saved.value_or(stored);
    ASSERT_TRUE(now == reported || now == reported + 1)
        << "record holds power " << now << ", last reported write " << reported;
    if (now == reported + 1) ++aheadOfReport;
    stored = now;
  }
  for (const auto& entry : fs::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  std::printf(
      "%d kills: %d during start-up, %d with a write done but not yet reported; %d writes, record at %d\n",
      kills, duringStart, aheadOfReport, writes, stored);
}

}  // namespace
}  // namespace sdlbackend
