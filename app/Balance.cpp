/*
 * Pits the base-form warriors against each other pair by pair in child processes and turns the
 * children's output into win rates. RunBalance lists the warriors, plans two jobs per pair with
 * the sides swapped, lets RunJobs start and reap them, and then has Collect count each job's
 * output file into one BalanceResult for the report functions. The files in the scratch folder
 * carry the results from child to parent, so they are deleted only after the counting. The Job
 * list is shared state: Spawn fills in the pid and RunJobs marks what has ended.
 */
#include "Balance.h"

#include "CommonOptions.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "BalanceReport.h"
#include "data/ConfigWarrior.h"
#include "engine/core/Engine.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// One `valdrome sim` run: `fights` fights of p1 (autopilot) against p2 (bot).
struct Job {
  // RunBalance plans jobs with warrior ids here, because Spawn passes them on as --p1 and --p2.
  // Before Collect it makes a copy that holds list indices instead.
  int a = 0, b = 0;  // indices into the warriors; a is the player's side
  int fights = 0;
  std::uint64_t seed = 0;
  int map = 1;
  fs::path output;
  // Stays -1 until Spawn succeeds, which is how RunJobs tells jobs that have not started from
  // running ones.
  pid_t pid = -1;
  bool done = false;
};

// The warriors no form transforms into, in table order.
std::vector<BalanceWarrior> BaseForms(const fs::path& contentDir, std::string& error) {
  // The result is copied into BalanceWarrior values, so it holds no pointers into the table once
  // this local engine is gone.
  engine::Engine engine;
  engine::Resources::SetRoot(contentDir);
  const auto* table = engine::Resources::Load<ConfigWarrior>(ConfigWarrior::kResource);
  if (table == nullptr) {
    error = "the warrior table does not load";
    return {};
  }
  // Two passes are needed, since a form may stand in the table before the warrior that turns into
  // it. Repeated ids do no harm here, as the list is only searched.
  std::vector<int> targets;
  for (const ConfigWarriorRecord& w : table->records) {
    const engine::Json* form = engine::Resources::LoadJson("CharacterInfo/" + w.config_asset);
    if (form == nullptr) {
      error = "CharacterInfo/" + w.config_asset + " does not load";
      return {};
    }
    // transformLevel is used as the id of the next form, with 0 or no entry for none. If warrior 3
    // names 4, then 4 is left out of the base forms and 3 stays, unless another warrior names 3.
    if (const int next = form->value("transformLevel", 0); next > 0) targets.push_back(next);
  }
  std::vector<BalanceWarrior> base;
  for (const ConfigWarriorRecord& w : table->records) {
    if (std::find(targets.begin(), targets.end(), w.id) == targets.end()) base.push_back({w.id, w.name});
  }
  return base;
}

int MapCount(const fs::path& contentDir) {
  std::ifstream in(contentDir / "DataTable" / "ConfigBattleMap.json");
  // Parsing without exceptions turns a missing or broken file into a discarded value, which gives
  // 1. The result is never below 1 because RunBalance divides by it.
  const engine::Json maps = engine::Json::parse(in, nullptr, false);
  if (maps.is_discarded() || !maps.contains("records")) return 1;
  return std::max<int>(1, static_cast<int>(maps["records"].size()));
}

// Starts one child and stores its pid in the job; RunJobs must reap it later. A false return means
// that no child is running for this job.
bool Spawn(Job& job, const BalanceOptions& o, const std::string& self) {
  std::vector<std::string> args = {self,       "sim",
                                   "--p1",     std::to_string(job.a),
                                   "--p2",     std::to_string(job.b),
                                   "--map",    std::to_string(job.map),
                                   "--ai",     std::to_string(o.level),
                                   "--pilot",  std::to_string(o.level),
                                   "--fights", std::to_string(job.fights),
                                   "--seed",   std::to_string(job.seed),
                                   "--own-all"};
  if (!o.contentDir.empty()) {
    args.push_back("--content-dir");
    args.push_back(o.contentDir);
  }
  // argv only points into the strings of args, so args must not change or go away before
  // posix_spawn returns. The null at the end marks where the list stops.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output goes straight into the job's file, so the parent has no pipe to
  // drain and a child cannot stall on a full one.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, job.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Drops the child's own messages, which would otherwise break up the progress bar on the shared
  // stderr.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int status = posix_spawn(&job.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number rather than -1, so 0 alone means success.
  return status == 0;
}

// Fights already written by a running job.
int FightsWritten(const Job& job) {
  // Reads the whole file again at each poll and looks only for the key, without parsing. The count
  // feeds the progress bar alone; the real tally is made by Collect.
  std::ifstream in(job.output);
  int lines = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("\"winner\"") != std::string::npos) ++lines;
  }
  return lines;
}

void DrawProgress(int done, int total) {
  constexpr int kWidth = 30;
  // With 50 of 200 fights done, 50 * 30 / 200 gives 7 hashes and 23 dots. The precision in the
  // format cuts both strings to length, so a larger kWidth needs longer strings too. A total of 0
  // draws a full bar.
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::fprintf(stderr, "\r[%.*s%.*s] %d/%d fights", filled, "##############################", kWidth - filled,
               "..............................", done, total);
  std::fflush(stderr);
}

// Runs every job, `parallel` at a time; false when one could not start or failed.
bool RunJobs(std::vector<Job>& jobs, const BalanceOptions& o, const std::string& self, int parallel,
             int totalFights) {
  std::size_t next = 0;
  int running = 0;
  int finishedFights = 0;
  // No real count is -1, so the first pass through the loop draws the bar.
  int shown = -1;
  bool ok = true;
  while (next < jobs.size() || running > 0) {
    while (running < parallel && next < jobs.size()) {
      if (!Spawn(jobs[next], o, self)) {
        // Start no more, but let the running ones finish so none is left behind.
        std::fprintf(stderr, "\nvaldrome balance: cannot start %s\n", self.c_str());
        ok = false;
        next = jobs.size();
        break;
      }
      ++running;
      ++next;
    }
    int status = 0;
    // Asks for an ended child without blocking, so the bar can move while fights run. Whichever
    // child ends is taken and lowers `running`, so the process must have no children besides these
    // jobs.
    const pid_t ended = waitpid(-1, &status, WNOHANG);
    if (ended > 0) {
      for (Job& job : jobs) {
        if (job.pid != ended) continue;
        // From here the job counts with its full number of fights, and `done` keeps its file from
        // being counted a second time below.
        job.done = true;
        finishedFights += job.fights;
        // A child killed by a signal counts as failed, just like one with a nonzero exit code.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
      }
      --running;
      // Goes back at once without the sleep, so the free slot is filled right away and other ended
      // children are reaped first.
      continue;
    }
    int inFlight = 0;
    for (const Job& job : jobs) {
      if (job.pid > 0 && !job.done) inFlight += FightsWritten(job);
    }
    // Redrawn only when it moves, so a log of stderr stays short.
    if (finishedFights + inFlight != shown) {
      shown = finishedFights + inFlight;
      DrawProgress(shown, totalFights);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  DrawProgress(totalFights, totalFights);
  std::fputc('\n', stderr);
  return ok;
}

// Adds the fights of one job (a and b as indices into the warriors) to their pairing.
void Collect(const Job& job, BalanceResult& result) {
  std::ifstream in(job.output);
  std::string line;
  // The reference stays valid through the loop because nothing in it adds a pairing.
  BalancePair& pair = result.Pair(job.a, job.b);
  while (std::getline(in, line)) {
    const engine::Json fight = engine::Json::parse(line, nullptr, false);
    // Lines that are not JSON, such as one cut off when a child died, and lines without a winner
    // are passed over.
    if (fight.is_discarded() || !fight.contains("winner")) continue;
    const std::string winner = fight["winner"].get<std::string>();
    // The job's first warrior is the player, but the pairing keeps the lower index as a. For a job
    // with a = 5 and b = 2 the pairing is {2, 5}, so a win of "player" goes to bWins.
    const bool playerIsA = pair.a == job.a;
    if (winner == "draw") {
      ++pair.draws;
    } else if ((winner == "player") == playerIsA) {
      ++pair.aWins;
    } else {
      ++pair.bWins;
    }
    ++pair.fights;
    pair.seconds += fight.value("duration", 0.0);
  }
}

}  // namespace

// The options write straight into `o` when the command line is parsed, so `o` must outlive the
// parsing. Common options left out of the list below are refused with the text in `unused`.
CLI::App* AddBalanceCommand(CLI::App& app, BalanceOptions& o) {
  CLI::App* balance =
      app.add_subcommand("balance", "Win rates of every pairing of base forms, both ways round");
  balance->add_option("--fights", o.fights, "Fights per pairing (default 100)")->check(AtLeast(2));
  balance->add_option("--level", o.level, "Autopilot skill and bot level 0-4 (default 2)")
      ->check(CLI::Range(0, 4));
  balance->add_option("--out", o.out, "Heat map PNG to write");
  balance->add_option("--json", o.json, "JSON report to write");
  balance->add_option("--jobs", o.jobs, "Fights run at once, in child processes")->check(AtLeast(0));
  // The fights run headless in child processes, each with a throwaway data folder of its own.
  AddCommonOptions(*balance, {.contentDir = &o.contentDir,
                              .seed = &o.seed,
                              .unused = "balance runs whole fights headless in child processes"});
  return balance;
}

// Returns 2 when the input rules out a run, 1 when a child or the heat map failed, and 0
// otherwise.
int RunBalance(const BalanceOptions& o, const std::string& program) {
  std::error_code ec;
  // The running binary itself, wherever it was started from.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const std::string self = ec ? program : exe.string();
  if (o.fights < 2) {
    std::fprintf(stderr, "valdrome balance: --fights must be at least 2 (one each way round)\n");
    return 2;
  }
  const fs::path contentDir = o.contentDir.empty() ? fs::path(VALDROME_CONTENT_DIR) : fs::path(o.contentDir);
  std::string error;
  BalanceResult result;
  result.warriors = BaseForms(contentDir, error);
  // A failed BaseForms returns an empty list, so this one check covers both cases, and an empty
  // error text tells them apart. Two warriors are the least that make a pairing.
  if (result.warriors.size() < 2) {
    std::fprintf(stderr, "valdrome balance: %s\n",
                 error.empty() ? "fewer than two base forms" : error.c_str());
    return 2;
  }
  result.fights = o.fights;
  result.level = o.level;
  result.seed = o.seed;
  const int maps = MapCount(contentDir);

  // The process id in the name keeps runs that go on at the same time out of each other's files.
  const fs::path scratch = fs::temp_directory_path() / ("valdrome_balance_" + std::to_string(getpid()));
  fs::create_directories(scratch, ec);
  std::vector<Job> jobs;
  int totalFights = 0;
  const int n = static_cast<int>(result.warriors.size());
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      // i is below j here, which keeps the rule that a pairing stores its lower index first.
      result.pairs.push_back({i, j});
      // Both ways round, each on a map of its own, so no warrior keeps one side or one stage.
      for (int side = 0; side < 2; ++side) {
        Job job;
        job.a = side == 0 ? result.warriors[i].id : result.warriors[j].id;
        job.b = side == 0 ? result.warriors[j].id : result.warriors[i].id;
        // The first side gets the odd fight: 101 fights split into 51 and 50.
        job.fights = side == 0 ? (o.fights + 1) / 2 : o.fights / 2;
        // jobs.size() is this job's number, as the job is not yet in the list. With seed 1 the
        // first three jobs get 1, 100004 and 200007, so the plan is the same for the same options.
        job.seed = o.seed + static_cast<std::uint64_t>(jobs.size()) * 100003u;
        // Maps are numbered from 1 and taken in turn: with three maps, jobs 0 to 3 get 1, 2, 3 and
        // 1.
        job.map = 1 + static_cast<int>(jobs.size() % static_cast<std::size_t>(maps));
        job.output = scratch / ("job_" + std::to_string(jobs.size()) + ".jsonl");
        totalFights += job.fights;
        jobs.push_back(job);
      }
    }
  }
  // Without --jobs, half the hardware threads are used, held between 1 and 8: 12 threads give 6
  // processes and 32 give 8. An unknown thread count is reported as 0 and gives 1.
  const int parallel =
      o.jobs > 0 ? o.jobs
                 : std::max(1, std::min(8, static_cast<int>(std::thread::hardware_concurrency()) / 2));
  std::fprintf(stderr, "valdrome balance: %d base forms, %zu pairings, %d fights in %d processes\n", n,
               result.pairs.size(), totalFights, parallel);
  const auto wallStart = std::chrono::steady_clock::now();
  const bool ok = RunJobs(jobs, o, self, parallel, totalFights);
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  for (const Job& job : jobs) {
    // Turns the ids back into list indices for Collect. Both searches succeed because the ids were
    // taken from this same list.
    const int a = static_cast<int>(std::find_if(result.warriors.begin(), result.warriors.end(),
                                                [&](const BalanceWarrior& w) { return w.id == job.a; }) -
                                   result.warriors.begin());
    const int b = static_cast<int>(std::find_if(result.warriors.begin(), result.warriors.end(),
                                                [&](const BalanceWarrior& w) { return w.id == job.b; }) -
                                   result.warriors.begin());
    Job indexed = job;
    indexed.a = a;
    indexed.b = b;
    Collect(indexed, result);
  }
  fs::remove_all(scratch, ec);
  // A failed child does not stop the report; what was collected is still shown, and the exit code
  // becomes 1.
  if (!ok) std::fprintf(stderr, "valdrome balance: a sim run failed; its fights are missing\n");

  PrintBalanceMatrix(result, stdout);
  if (!o.json.empty()) {
    std::ofstream(o.json) << BalanceJson(result).dump(1) << "\n";
  }
  if (!o.out.empty() && !WriteBalanceHeatMap(result, o.out, contentDir / "Fonts")) return 1;
  return ok ? 0 : 1;
}
