/*
 * Plays a series of fights without drawing, one fixed step at a time, and prints a JSON line for
 * each and a summary to stdout, with progress on stderr. RunSim prepares the data folder, content,
 * platform and engine once; RunFight then plays each fight and SimTally adds up the results. The
 * fights share the engine, the save record, the pilot's input source and the recorder, so RunFight
 * has to reset what must not leak from one fight into the next. With the economy option,
 * RunEconomy chooses the matches instead and is told only whether the player won.
 */
#include "Sim.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "Economy.h"
#include "FightRecorder.h"
#include "Platform.h"
#include "RunDataFolder.h"
#include "battle/InGameManager.h"
#include "bot/Pilot.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Time.h"
#include "engine/input/ProgrammableSource.h"
#include "fighters/BattleTrace.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "flow/GameBoot.h"

namespace {

constexpr float kDt = game_boot::kFixedDt;
// Frames after the end of a fight before the next starts: the last blows and the fall settle.
constexpr int kSettleFrames = 30;

engine::Json SideJson(const BaseCharacter* fighter, const SideStats& stats) {
  engine::Json side;
  // A fighter that was never found is written with 0 for both; the counts below come from the
  // recorder and do not need it.
  side["hp"] = fighter != nullptr ? fighter->HP() : 0;
  side["ki"] = fighter != nullptr ? static_cast<int>(fighter->KI()) : 0;
  side["hitsLanded"] = stats.hitsLanded;
  side["hitsBlocked"] = stats.hitsBlocked;
  side["transforms"] = stats.transforms;
  side["powerUps"] = stats.powerUps;
  side["strugglesWon"] = stats.strugglesWon;
  side["skills"] = FightRecorder::SkillsJson(stats);
  return side;
}

void DrawProgress(int done, int total) {
  constexpr int kWidth = 30;
  // Integer division rounds down: 5 of 20 gives 5 * 30 / 20 = 7 filled cells and 23 dots. A total
  // of 0 shows a full bar and avoids dividing by zero.
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  // Each "%.*s" takes its length from the argument before it, and the leading \r redraws the bar
  // over the last one.
  std::fprintf(stderr, "\r[%.*s%.*s] %d/%d", filled, "##############################", kWidth - filled,
               "..............................", done, total);
  if (done == total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

// Refuses a run that cannot start; makes the trace folder. Returns 0 or the exit status.
int CheckSimOptions(const SimOptions& o) {
  // SummaryLine divides by the number of fights and relies on this check.
  if (o.fights <= 0) {
    std::fprintf(stderr, "valdrome sim: --fights must be at least 1\n");
    return 2;
  }
  if (!o.traceDir.empty()) {
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(o.traceDir, ec);
    if (ec) {
      std::fprintf(stderr, "valdrome sim: cannot create the trace folder %s: %s\n", o.traceDir.c_str(),
                   ec.message().c_str());
      return 2;
    }
  }
  return 0;
}

// No devices and no drawing: the frame's logic only.
PlatformOptions SimPlatformOptions(const std::string& contentDir) {
  PlatformOptions options{PlatformMode::Headless, contentDir};
  options.render = false;
  return options;
}

// Fight 3 gives "fight_3.jsonl" inside the trace folder; without a trace folder the path is empty.
std::string TraceFileOf(const SimOptions& o, int fight) {
  if (o.traceDir.empty()) return std::string();
  return (std::filesystem::path(o.traceDir) / ("fight_" + std::to_string(fight) + ".jsonl")).string();
}

// What one fight leaves behind: the line to print, and the same outcome as plain values for
// SimTally. The values are not rounded, while some in the line are.
struct FightResult {
  engine::Json line;  // the fight's JSON line
  enum class Winner { Player, Bot, Draw } winner = Winner::Draw;
  long long frames = 0;
  double duration = 0;  // game seconds from the start of the fight to its end
  double longestLull = 0;
  SideStats p1, p2;
  int stuck = 0;
  int flipFlops = 0;
};

// What the fights add up to.
struct SimTally {
  int playerWins = 0;
  int botWins = 0;
  int draws = 0;
  long long frames = 0;
  double gameSeconds = 0;
  double longestLull = 0;  // the longest stretch of any fight without a landed hit
  SideStats p1, p2;        // skills, transformations and power-ups over all fights
  int stuck = 0;
  int flipFlops = 0;

  static void AddSide(SideStats& total, const SideStats& fight) {
    total.hitsLanded += fight.hitsLanded;
    total.hitsBlocked += fight.hitsBlocked;
    total.transforms += fight.transforms;
    total.powerUps += fight.powerUps;
    total.strugglesWon += fight.strugglesWon;
    for (const auto& [kind, count] : fight.skills) {
      // A skill kind not seen before is entered by the [] lookup, so the totals cover the kinds of
      // all fights added so far.
      total.skills[kind].fired += count.fired;
      total.skills[kind].struck += count.struck;
    }
  }

  void Add(const FightResult& fight) {
    AddSide(p1, fight.p1);
    AddSide(p2, fight.p2);
    stuck += fight.stuck;
    flipFlops += fight.flipFlops;
    gameSeconds += fight.duration;
    if (fight.winner == FightResult::Winner::Draw) {
      ++draws;
    } else if (fight.winner == FightResult::Winner::Player) {
      ++playerWins;
    } else {
      ++botWins;
    }
    // The lull is the largest of any fight; the other figures are sums.
    longestLull = std::max(longestLull, fight.longestLull);
    frames += fight.frames;
  }
};

// `base` with both warriors drawn from the shop's warriors and the map from the map table, by the
// fight's seed (a generator of its own: the game's stream is untouched).
MatchOptions RosterMatch(const MatchOptions& base, std::uint64_t seed) {
  // Starting from a copy keeps the settings that are not drawn. If a table is missing or gives no
  // entries, the base match's own choice stands.
  MatchOptions match = base;
  std::vector<int> warriors;
  if (const ConfigWarrior* table = ConfigDataManager::configWarrior) {
    for (const ConfigWarriorRecord& w : table->records) {
      if (w.show_on_shop) warriors.push_back(w.id);
    }
  }
  std::vector<int> maps;
  if (const ConfigBattleMap* table = ConfigDataManager::configBattleMap) {
    for (const ConfigBattleMapRecord& m : table->records)
      maps.push_back(m.id);
  }
  // Seed 3 gives 3 * 7919 + 17 = 23774. The three draws below share this generator, so changing
  // their order changes which match a seed stands for.
  engine::RandomGenerator pick(seed * 7919 + 17);
  const auto draw = [&pick](const std::vector<int>& from, int fallback) {
    // The index is in bounds only because Range leaves out its upper end. The two warriors are
    // drawn independently, so one may meet itself.
    return from.empty() ? fallback
                        : from[static_cast<std::size_t>(pick.Range(0, static_cast<int>(from.size())))];
  };
  match.p1 = draw(warriors, base.p1);
  match.p2 = draw(warriors, base.p2);
  match.map = draw(maps, base.map);
  return match;
}

// Fight number `fight` from its own seed and the starting save record, until it ends and settles
// or runs out of time.
FightResult RunFight(engine::Engine& engine, const SimOptions& o, int fight,
                     engine::ProgrammableSource& pilotSource, const GameSaveData& startSave,
                     FightRecorder& recorder) {
  // With a base seed of 100, fight 5 runs on seed 105, the same seed as fight 0 of a run started
  // at 105.
  const std::uint64_t seed = o.seed + static_cast<std::uint64_t>(fight);
  // Seeded before the pilot is made and the battle entered, so random draws made from there on
  // follow the fight's seed.
  engine::Random::InitState(seed);
  // Undoes what the previous fight changed in the save, unless the run is meant to carry it along.
  if (!o.carrySave) DataManager::I()->saveData = startSave;
  pilotSource.Clear();
  const std::unique_ptr<Pilot> pilot = MakePilot(o.pilot, pilotSource, seed);
  recorder.Begin(TraceFileOf(o, fight));
  const MatchOptions match = o.roster ? RosterMatch(o.match, seed) : o.match;
  game_boot::EnterBattle(engine, match);

  FightResult result;
  // -1 means not seen yet; game times are 0 or more.
  float fightStart = -1;
  float fightEnd = -1;
  int settle = kSettleFrames;
  bool timedOut = false;
  PlayerControl* player = nullptr;
  NpcControl* bot = nullptr;
  for (;;) {
    // The fighters may not exist in the first frames, so the search repeats until each is found.
    // Until then Drive is called with null.
    if (player == nullptr) player = engine::FindObjectOfType<PlayerControl>();
    if (bot == nullptr) bot = engine::FindObjectOfType<NpcControl>();
    pilot->Drive(player);
    engine.Tick(kDt);
    ++result.frames;
    InGameManager* manager = InGameManager::Existing();
    if (manager == nullptr) continue;
    if (fightStart < 0 && manager->fightStarted()) fightStart = engine::Time::time();
    if (manager->battleEnded()) {
      // The end time is taken once, on the first frame that sees the end, so the settling frames
      // do not lengthen the fight. That frame is also the first of the 30 counted down below.
      if (fightEnd < 0) fightEnd = engine::Time::time();
      // The limit runs from the start of the fight and not from entering the battle. A fight
      // stopped by it ends at once, without settling.
      if (--settle <= 0) break;
    } else if (fightStart >= 0 && engine::Time::time() - fightStart > o.timeLimit) {
      timedOut = true;
      fightEnd = engine::Time::time();
      break;
    }
  }
  // A start that was never seen is still -1 and is taken as 0.
  result.duration = static_cast<double>(fightEnd - std::max(fightStart, 0.0f));
  const bool playerWon = InGameManager::I()->playerWon();
  // A timeout is tested first, so it is a draw whatever playerWon() says.
  result.winner = timedOut    ? FightResult::Winner::Draw
                  : playerWon ? FightResult::Winner::Player
                              : FightResult::Winner::Bot;
  result.line["fight"] = fight;
  result.line["seed"] = seed;
  result.line["winner"] = timedOut ? "draw" : (playerWon ? "player" : "bot");
  if (o.roster) {
    result.line["warriors"] = {match.p1, match.p2};
    result.line["map"] = match.map;
  }
  // Rounded to hundredths for the line only: 12.3456 is written as 12.35.
  result.line["duration"] = std::round(result.duration * 100) / 100;
  result.line["p1"] = SideJson(player, recorder.player());
  result.line["p2"] = SideJson(bot, recorder.bot());
  result.longestLull = recorder.LongestLull(std::max(fightStart, 0.0f), fightEnd);
  result.line["longestLull"] = std::round(result.longestLull * 100) / 100;
  // The recorder's counts are read both before and after this call, so End must leave them
  // standing until the next Begin.
  recorder.End(fightEnd);
  result.p1 = recorder.player();
  result.p2 = recorder.bot();
  result.stuck = recorder.stuck();
  result.flipFlops = recorder.flipFlops();
  result.line["stuck"] = result.stuck;
  result.line["flipFlops"] = result.flipFlops;
  result.line["struggles"] = recorder.struggles();
  return result;
}

engine::Json SummaryLine(const SimOptions& o, const SimTally& tally, double wallSeconds) {
  engine::Json summary;
  summary["summary"] = true;
  summary["fights"] = o.fights;
  // These are the options' own warriors and map. In a roster run the pairs that really fought are
  // in the fights' lines.
  summary["p1"] = o.match.p1;
  summary["p2"] = o.match.p2;
  summary["map"] = o.match.map;
  summary["ai"] = o.match.ai;
  // The "pilot" entry holds the skill for an autopilot and a name for the others, so a reader of
  // the summary has to accept both.
  if (o.pilot.kind == PilotChoice::Kind::Autopilot) {
    summary["pilot"] = o.pilot.skill;
  } else {
    summary["pilot"] = o.pilot.name();
  }
  summary["playerWins"] = tally.playerWins;
  summary["botWins"] = tally.botWins;
  summary["draws"] = tally.draws;
  // Draws count in the divisor but not as wins: 7 bot wins in 30 fights give 0.233.
  summary["botWinRate"] = std::round(1000.0 * tally.botWins / o.fights) / 1000;
  summary["frames"] = tally.frames;
  summary["averageFightSeconds"] = std::round(tally.gameSeconds / o.fights * 10) / 10;
  summary["longestLull"] = std::round(tally.longestLull * 100) / 100;
  summary["stuck"] = tally.stuck;
  summary["flipFlops"] = tally.flipFlops;
  summary["struggles"] = tally.p1.strugglesWon + tally.p2.strugglesWon;
  for (const auto& [key, side] :
       {std::pair<const char*, const SideStats*>{"p1Totals", &tally.p1}, {"p2Totals", &tally.p2}}) {
    summary[key] = {{"transforms", side->transforms},
                    {"powerUps", side->powerUps},
                    {"strugglesWon", side->strugglesWon},
                    {"skills", FightRecorder::SkillsJson(*side)}};
  }
  // The frames include those before the start and after the end of a fight, so this measures the
  // simulation's speed and not the fights' length.
  summary["framesPerSecond"] =
      wallSeconds > 0 ? std::round(static_cast<double>(tally.frames) / wallSeconds) : 0.0;
  return summary;
}

}  // namespace

int RunSim(const SimOptions& o) {
  if (const int status = CheckSimOptions(o); status != 0) return status;
  // Made before anything that may use the data folder. As the first of the long-lived locals it is
  // destroyed last, after the engine and the platform are gone.
  const RunDataFolder dataFolder(false, o.dataDir);
  std::string error;
  if (!game_boot::PrepareContent(o.contentDir, &error)) {
    std::fprintf(stderr, "valdrome sim: %s\n", error.c_str());
    return 2;
  }
  Platform platform(SimPlatformOptions(o.contentDir));
  // A platform that does not open returns 1; bad options, content or game data return 2.
  if (!platform.Open(error)) {
    std::fprintf(stderr, "valdrome sim: %s\n", error.c_str());
    return 1;
  }
  engine::Log::SetQuietInfo(true);
  engine::Engine engine;
  platform.Attach(engine);
  game_boot::PrepareEngine(engine);
  if (!game_boot::LoadGameData(engine, o.match, error)) {
    std::fprintf(stderr, "valdrome sim: %s\n", error.c_str());
    return 2;
  }

  auto& pilotSource = platform.controls().AddSource<engine::ProgrammableSource>();
  // A copy taken before the first fight, which RunFight puts back before each one unless the save
  // is carried.
  GameSaveData startSave = DataManager::I()->saveData;
  if (o.roster || o.ownAll) {
    // A roster run plays every warrior, so the player owns them all (and their transformations).
    if (const ConfigWarrior* table = ConfigDataManager::configWarrior) {
      std::vector<std::int32_t>& owned = startSave.unlockCharacter();
      for (const ConfigWarriorRecord& w : table->records) {
        // The search keeps a warrior the player already owns from being listed twice.
        if (std::find(owned.begin(), owned.end(), w.id) == owned.end()) owned.push_back(w.id);
      }
    }
    // Needed when the save is carried: RunFight then does not put startSave back, and the added
    // warriors would be missing.
    DataManager::I()->saveData = startSave;
  }
  FightRecorder recorder;
  if (o.economy) {
    SimOptions each = o;
    // The save is carried so that one fight's changes reach the next. Roster drawing is switched
    // off because RunFight would otherwise replace the match that RunEconomy passes in.
    each.carrySave = true;
    each.roster = false;
    return RunEconomy(o.fights, o.seed, [&](const MatchOptions& match, int fight) {
      each.match = match;
      return RunFight(engine, each, fight, pilotSource, startSave, recorder).winner ==
             FightResult::Winner::Player;
    });
  }
  SimTally tally;
  const auto wallStart = std::chrono::steady_clock::now();
  for (int fight = 0; fight < o.fights; ++fight) {
    const FightResult result = RunFight(engine, o, fight, pilotSource, startSave, recorder);
    tally.Add(result);
    std::printf("%s\n", result.line.dump().c_str());
    // Flushed after each fight so that a program reading the output gets the line at once.
    std::fflush(stdout);
    DrawProgress(fight + 1, o.fights);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("%s\n", SummaryLine(o, tally, wall).dump().c_str());
  std::fflush(stdout);
  // Read while the platform is still open, after the last fight.
  if (o.stats) PrintStats(platform.Stats());
  return 0;
}
