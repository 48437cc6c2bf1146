// valdrome: the game's executable and its command line.
//   valdrome [options]            the game: boot, main menu, fights (headless with --headless)
//   valdrome battle --p1 --p2 …   straight into a fight
//   (any run: --record / --replay an input recording, --trace its events)
//   valdrome shot --out F.png …   renders a scene off-screen and writes the last frame
//   valdrome sim --fights N …      whole fights headless, a pilot against the bot
//   valdrome balance --fights N …  win rates of every pairing of base forms
//   valdrome save show|reset       the saved progress (SaveCommand.h)
//   valdrome list warriors|maps|modes   the ids the match options take (ListCommand.h)
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "Balance.h"
#include "CommonOptions.h"
#include "GameEntry.h"
#include "ListCommand.h"
#include "Platform.h"
#include "Recording.h"
#include "RunDataFolder.h"
#include "SaveCommand.h"
#include "ScreenTour.h"
#include "Sim.h"
#include "audio/AudioManager.h"
#include "battle/InGameManager.h"
#include "bot/Pilot.h"
#include "data/DataManager.h"
#include "demo/DemoComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"
#include "engine/resources/Prefab.h"
#include "fighters/BattleTrace.h"
#include "fighters/PlayerControl.h"
#include "flow/GameBoot.h"

namespace {

constexpr int kDemoScene = 100;

struct RunOptions {
  bool headless = false;
  std::string dataDir;
  std::string contentDir = VALDROME_CONTENT_DIR;
  std::uint64_t seed = 1;
  float fixedDt = 0;  // 0 = real frame time (window), 1/60 otherwise
  int frames = -1;    // -1 = until quit
  std::string scene = game_entry::kBootScene;
  std::string out;
  std::string trace;
  MatchOptions match;
  std::string recordFile;                   // --record: write the fight's input here
  std::string replayFile;                   // --replay: the recording being played
  std::shared_ptr<RecordingReader> replay;  // read as it plays (seed, entry and step copied above)
  bool paced = false;                       // a fixed step in a window: keep to real time
  std::optional<PilotChoice> pilot;         // --pilot: who plays the player's fighter (none: the person)
  bool stats = false;                       // --stats: the memory read-out at exit
  bool autoplay = false;                    // --autoplay: one menu-battle-menu round trip by itself
  game_entry::TourOptions tour;             // shot --view, --done, --press: the screen to show
  engine::IntSize frameSize{1280, 720};     // shot --size: the picture's pixels
};

// "WIDTHxHEIGHT" with both between 64 and 8192 pixels; none otherwise.
std::optional<engine::IntSize> ParseFrameSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int width = 0;
  int height = 0;
  const char* end = text.data() + text.size();
  const auto w = std::from_chars(text.data(), text.data() + x, width);
  const auto h = std::from_chars(text.data() + x + 1, end, height);
  if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != end)
    return std::nullopt;
  if (width < 64 || height < 64 || width > 8192 || height > 8192) return std::nullopt;
  return engine::IntSize{width, height};
}

CLI::Validator FrameSizeCheck() {
  return CLI::Validator(
      [](const std::string& text) {
        return ParseFrameSize(text)
                   ? std::string()
                   : "'" + text + "': expected WIDTHxHEIGHT, each 64 to 8192 pixels (2340x1080)";
      },
      "WxH", "FRAME_SIZE");
}

// Writes one JSON line per battle event while it lives.
class TraceFile {
 public:
  bool Open(const std::string& path) {
    if (path.empty()) return true;
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    BattleTrace::SetSink([this](const engine::Json& record) { out_ << record.dump() << '\n'; });
    return true;
  }
  ~TraceFile() {
    if (out_.is_open()) BattleTrace::SetSink(nullptr);
  }

 private:
  std::ofstream out_;
};

// Runs frames until the limit, a quit request, or `done` says so.
template <typename Done>
void RunFrames(engine::Engine& engine, const RunOptions& o, Done&& done) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto due = last;
  for (int i = 0; (o.frames < 0 || i < o.frames) && !engine::Application::IsQuitRequested(); ++i) {
    float dt = o.fixedDt;
    if (dt <= 0) {
      const auto now = Clock::now();
      dt = std::min(std::chrono::duration<float>(now - last).count(), 1.0f / 20.0f);
      last = now;
    } else if (o.paced) {
      // A fixed step would otherwise run at whatever rate the display refreshes.
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(dt));
      std::this_thread::sleep_until(due);
      if (Clock::now() - due > std::chrono::milliseconds(250)) due = Clock::now();  // do not race to catch up
    }
    engine.Tick(dt);
    if (done()) break;
  }
}

// The end of a fight in the direct entry. In a window the battle's result view takes over (a
// rematch reloads the battle, quit leaves it and ends the run); otherwise the run ends a few
// seconds after the fight.
class BattleSession {
 public:
  // `debugKeys`: F9/F10 may end the fight (off while input is recorded or replayed: keys are not
  // part of a recording).
  BattleSession(bool interactive, bool debugKeys) : interactive_(interactive), debugKeys_(debugKeys) {}

  // True when the run should end.
  bool Step() {
    InGameManager* manager = InGameManager::Existing();
    if (manager != nullptr && manager->battleLeft()) return true;
    if (manager == nullptr || !manager->battleEnded()) {
      endTime_ = -1;
      // Debug keys until the developer panel exists: F9 ends the fight as a win, F10 as a loss.
      const engine::Input& keys = engine::Input::Current();
      if (debugKeys_ && manager != nullptr && manager->fightStarted()) {
        if (keys.GetKeyDown(engine::KeyCode::F9)) manager->SetEnemyDead();
        if (keys.GetKeyDown(engine::KeyCode::F10)) manager->devEndFigher(false);
      }
      return false;
    }
    if (endTime_ < 0) {
      endTime_ = engine::Time::time();
      std::printf("fight over: %s\n", manager->playerWon() ? "player wins" : "bot wins");
      std::fflush(stdout);
    }
    return !interactive_ && engine::Time::time() - endTime_ > 4.0f;
  }

 private:
  bool interactive_;
  bool debugKeys_;
  float endTime_ = -1;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "valdrome: %s\n", message.c_str());
  return 2;
}

// A shot renders off-screen; otherwise a window unless --headless.
PlatformMode ModeFor(const RunOptions& o, bool shot) {
  if (shot) return PlatformMode::Offscreen;
  return o.headless ? PlatformMode::Headless : PlatformMode::Window;
}

// The game's content and components, and the demo scene's components beside them. False with
// `error` naming the file and the key when the game's settings cannot be read.
bool PrepareContent(const std::string& contentDir, std::string& error) {
  if (!game_boot::PrepareContent(contentDir, &error)) return false;
  RegisterDemoComponents();
  return true;
}

// False after telling the person why, and what to try instead.
bool OpenPlatform(Platform& platform) {
  std::string error;
  if (platform.Open(error)) return true;
  std::fprintf(stderr, "valdrome: cannot open the game window: %s\n", error.c_str());
  std::fprintf(stderr, "valdrome: run with --headless on a machine without a display or sound device\n");
  return false;
}

// Menu music with the demo scene, battle music with a fight; the manager outlives the scenes.
void PlayMusicWithScenes(engine::Engine& engine) {
  AudioManager::Ensure();
  engine.scenes().sceneLoaded.Subscribe(
      [](engine::Scene* scene, engine::LoadSceneMode) {
        AudioManager::I()->PlayMusic(scene->buildIndex() == game_boot::kBattleScene ? MusicIndex::BATTLE
                                                                                    : MusicIndex::MENU);
      },
      &engine);
}

// Input is recorded or replayed.
bool Taped(const RunOptions& o) {
  return o.replay != nullptr || !o.recordFile.empty();
}

// The frame step and the frame limit the run keeps to.
RunOptions FrameOptions(const RunOptions& o, PlatformMode mode, bool shot, bool wantsBattle) {
  RunOptions run = o;
  if (run.fixedDt <= 0 && (mode != PlatformMode::Window || Taped(o))) run.fixedDt = game_boot::kFixedDt;
  run.paced = mode == PlatformMode::Window && run.fixedDt > 0;
  if (shot && run.frames < 0) run.frames = 120;
  if (mode == PlatformMode::Headless && run.frames < 0 && !wantsBattle && !o.replay) run.frames = 300;
  return run;
}

// A fight (tables, match, the battle scene) or the scene --scene names. Returns 0 or the exit status.
int LoadFirstScene(engine::Engine& engine, const RunOptions& o, bool wantsBattle) {
  if (wantsBattle) {
    std::string error;
    if (!game_boot::LoadGameData(engine, o.match, error)) {
      return Fail(o.replay ? o.replayFile + ": " + error : error);
    }
    game_boot::EnterBattle(engine, o.match);
    return 0;
  }
  const int index = engine.scenes().BuildIndexOf(o.scene);
  if (index < 0)
    return Fail("--scene " + o.scene + ": unknown scene (Boot, Demo, UiPreview, MenuPreview, Battle)");
  engine.scenes().LoadScene(index);
  return 0;
}

void PrintBanner(const RunOptions& o, bool wantsBattle, const Platform& platform) {
  std::printf("%s %s: %s, renderer %s, seed %llu\n", engine::Application::productName().c_str(),
              engine::Application::version().c_str(), wantsBattle ? "battle" : o.scene.c_str(),
              platform.rendererName().c_str(), static_cast<unsigned long long>(o.seed));
  std::fflush(stdout);
}

// Recording and replay start with the first frame of the fight's scene, after the platform's input.
// Returns 0 or the exit status.
int StartTape(InputTape& tape, engine::Engine& engine, engine::InputFeed& feed, const RunOptions& o,
              float fixedDt, bool battle) {
  if (o.replay) tape.Play(engine, feed, o.replay);
  if (!o.recordFile.empty()) {
    const bool wantsBattle = battle || o.scene == "Battle";
    RecordingHeader header{kRecordingVersion,
                           o.seed,
                           fixedDt,
                           battle ? "battle" : "run",
                           wantsBattle ? "Battle" : o.scene,
                           o.match,
                           engine::TouchControls::Current().names()};
    std::string error;
    if (!tape.Record(engine, feed, o.recordFile, header, error)) return Fail(error);
  }
  return 0;
}

// The pilot presses the player's controls; its presses reach the fighters (and a recording)
// through the kit like anyone's.
std::unique_ptr<Pilot> SeatPilot(engine::Engine& engine, Platform& platform, const RunOptions& o) {
  if (!o.pilot) return nullptr;
  std::unique_ptr<Pilot> pilot =
      MakePilot(*o.pilot, platform.controls().AddSource<engine::ProgrammableSource>(), o.seed);
  engine.onPumpInput.Subscribe(
      [driver = pilot.get()] {
        InGameManager* manager = InGameManager::Existing();
        driver->Drive(manager != nullptr ? static_cast<PlayerControl*>(manager->playerP1) : nullptr);
      },
      pilot.get());
  return pilot;
}

// The shot's PNG, or how long the run went. Returns 0 or the exit status.
int ReportRun(Platform& platform, const RunOptions& o, const RunOptions& run, bool shot) {
  if (shot) {
    if (!platform.SavePng(o.out)) return Fail("cannot write " + o.out);
    std::printf("wrote %s (%d frames, %.2f s of game time)\n", o.out.c_str(), run.frames,
                static_cast<double>(engine::Time::time()));
  } else {
    std::printf("ran %lld frames, %.2f s of game time\n", static_cast<long long>(engine::Time::frameCount()),
                static_cast<double>(engine::Time::time()));
  }
  return 0;
}

// How much was replayed; the recording written out. Returns 0 or the exit status.
int FinishTape(InputTape& tape, const RunOptions& o) {
  if (tape.replaying()) {
    if (!tape.replayError().empty()) return Fail("cannot replay " + tape.replayError());
    std::printf("replayed %zu of %zu frames from %s\n", tape.framesPlayed(), tape.replayLength(),
                o.replayFile.c_str());
  }
  if (tape.recording()) {
    const std::size_t recorded = tape.framesRecorded();
    std::string error;
    if (!tape.Finish(error)) return Fail(error);
    std::printf("recorded %zu frames into %s\n", recorded, o.recordFile.c_str());
  }
  return 0;
}

int Run(const RunOptions& o, bool battle, bool shot) {
  const PlatformMode mode = ModeFor(o, shot);
  const RunDataFolder dataFolder(mode == PlatformMode::Window, o.dataDir);
  engine::Random::InitState(o.seed);
  if (std::string error; !PrepareContent(o.contentDir, error)) return Fail(error);

  Platform platform(PlatformOptions{.mode = mode, .contentDir = o.contentDir, .frameSize = o.frameSize});
  if (!OpenPlatform(platform)) return 1;
  TraceFile trace;
  if (!trace.Open(o.trace)) return Fail("cannot write the trace file " + o.trace);

  engine::Engine engine;
  platform.Attach(engine);
  // Each scene bakes what it shows, not every stage and warrior.
  game_boot::PrepareEngine(engine, game_boot::Sheets::OnDemand);
  engine.scenes().Register(kDemoScene, "Demo", engine::SceneFile::Builder("Scenes/Demo"));
  engine.scenes().Register(kDemoScene + 1, "UiPreview", engine::SceneFile::Builder("Scenes/UiPreview"));
  engine.scenes().Register(kDemoScene + 2, "MenuPreview", engine::SceneFile::Builder("Scenes/MenuPreview"));
  if (!game_entry::BootsTheGame(o.scene)) PlayMusicWithScenes(engine);  // the game's flow plays its own
  game_entry::GameSession game(engine, o.autoplay && !shot);
  game_entry::ScreenTour tour(engine, platform.inputFeed(), shot ? o.tour : game_entry::TourOptions{});

  const bool wantsBattle = battle || o.scene == "Battle";
  const RunOptions run = FrameOptions(o, mode, shot, wantsBattle);
  if (const int status = LoadFirstScene(engine, o, wantsBattle); status != 0) return status;
  PrintBanner(o, wantsBattle, platform);

  InputTape tape;
  if (const int status = StartTape(tape, engine, platform.inputFeed(), o, run.fixedDt, battle); status != 0)
    return status;
  const std::unique_ptr<Pilot> pilot = SeatPilot(engine, platform, o);

  BattleSession session(mode == PlatformMode::Window && !Taped(o), !Taped(o));
  RunFrames(engine, run, [&] {
    const bool over = wantsBattle && !shot && session.Step();
    return over || tape.replayFinished();
  });

  if (const int status = ReportRun(platform, o, run, shot); status != 0) return status;
  if (const int status = FinishTape(tape, o); status != 0) return status;
  if (o.stats) {
    std::fflush(stdout);
    PrintStats(platform.Stats());
  }
  engine::Application::NotifyQuitting();
  if (DataManager::SavesFailed()) {
    std::fprintf(stderr, "valdrome: saving failed during this run (see the log above)\n");
    return 1;
  }
  return 0;
}

CommonTargets AllOf(RunOptions& o) {
  return {&o.headless, &o.dataDir, &o.contentDir, &o.seed, &o.fixedDt, &o.frames, &o.stats};
}

void AddGlobalOptions(CLI::App& app, RunOptions& o) {
  AddCommonOptions(app, AllOf(o));
}

// Any run records, replays and traces the same way.
void AddTapeOptions(CLI::App& app, RunOptions& o) {
  app.add_option("--trace", o.trace, "Write one JSON line per scene, save, view, dialog and battle event");
  app.add_option("--record", o.recordFile,
                 "Record the run's input into this file (uses a fixed frame step, 1/60 s unless --fixed-dt)");
  app.add_option("--replay", o.replayFile,
                 "Play a recorded run back: its seed, entry, match, frame step and input");
}

void AddMatchOptions(CLI::App& app, MatchOptions& m) {
  app.add_option("--p1", m.p1, "Warrior id of the player's fighter");
  app.add_option("--p2", m.p2, "Warrior id of the bot's fighter");
  app.add_option("--map", m.map, "Map id");
  app.add_option("--mode", m.mode, "VERSUS, TRAINING, BOSS, CHALLENGES or TOURNAMENT (any case)");
  app.add_option("--ai", m.ai, "Bot level 0-4");
}

// True when `name` was given on the command line of `app` itself.
bool Given(const CLI::App& app, const std::string& name) {
  const CLI::Option* option = app.get_option_no_throw(name);
  return option != nullptr && option->count() > 0;
}

// Loads --replay into the options: its seed, match and frame step replace the defaults. Returns 0,
// or the exit status after printing why the recording cannot be used.
int PrepareReplay(const CLI::App& app, const CLI::App& battle, RunOptions& o) {
  if (o.replayFile.empty()) return 0;
  if (!o.recordFile.empty()) {
    std::error_code ec;
    if (o.recordFile == o.replayFile || std::filesystem::equivalent(o.recordFile, o.replayFile, ec)) {
      return Fail("--record and --replay name the same file " + o.replayFile);
    }
  }
  for (const char* name : {"--seed", "--fixed-dt", "--p1", "--p2", "--map", "--mode", "--ai", "--pilot"}) {
    if (Given(app, name) || Given(battle, name)) {
      return Fail(std::string(name) + " cannot be combined with --replay: the recording " + o.replayFile +
                  " sets the seed, the match and the frame step");
    }
  }
  std::string error;
  std::shared_ptr<RecordingReader> recording = RecordingReader::Open(o.replayFile, error);
  if (!recording) return Fail("cannot replay " + error);
  if (!recording->warning().empty())
    std::fprintf(stderr, "valdrome: warning: %s\n", recording->warning().c_str());
  const RecordingHeader& header = recording->header();
  if (&battle == &app && Given(app, "--scene")) {
    return Fail("--scene cannot be combined with --replay: the recording " + o.replayFile +
                " sets the scene");
  }
  if (header.command == "run" && battle.get_name() == "battle") {
    return Fail("cannot replay " + o.replayFile + ": it records a run without a subcommand (scene " +
                header.scene + "); replay it with valdrome --replay");
  }
  o.seed = header.seed;
  o.fixedDt = header.dt;
  o.match = header.match;
  o.scene = header.scene;
  o.replay = std::move(recording);
  return 0;
}

// Checks a --pilot value; the text is read again with ParsePilot after parsing.
CLI::Validator PilotCheck() {
  return CLI::Validator(
      [](const std::string& text) {
        return ParsePilot(text) ? std::string() : "'" + text + "': expected " + std::string(kPilotNames);
      },
      "0-4|idle|masher|hover", "PILOT");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Valdrome — a one-on-one 2D fighting game"};
  app.set_version_flag("--version", std::string("Valdrome ") + engine::Application::version());
  RunOptions o;
  AddGlobalOptions(app, o);
  app.add_option("--scene", o.scene, "Scene to run: Boot (the game), Demo, UiPreview, MenuPreview or Battle");
  AddTapeOptions(app, o);
  app.add_flag("--autoplay", o.autoplay, "Play FIGHT, win the fight, QUIT, and end back at the menu");

  CLI::App* battle = app.add_subcommand("battle", "Go straight into a fight");
  AddMatchOptions(*battle, o.match);
  std::string battlePilot;
  battle
      ->add_option(
          "--pilot", battlePilot,
          "Let a pilot play the player's fighter: the autopilot at skill 0-4, or idle, masher, hover")
      ->check(PilotCheck());
  AddGlobalOptions(*battle, o);
  AddTapeOptions(*battle, o);

  CLI::App* shot = app.add_subcommand("shot", "Render a scene off-screen and write the last frame as PNG");
  shot->add_option("--out", o.out, "PNG file to write")->required();
  shot->add_option("--scene", o.scene,
                   "Scene to render: Boot (the game), Demo, UiPreview, MenuPreview or Battle");
  AddMatchOptions(*shot, o.match);
  AddTapeOptions(*shot, o);
  CommonTargets shotTargets = AllOf(o);  // --headless changes nothing: a shot is always off-screen
  shotTargets.framesHelp = "Frames to render first (default 120)";
  AddCommonOptions(*shot, shotTargets);
  shot->add_option("--view", o.tour.view,
                   "With --scene Boot: go from the main menu to this screen (VersusView; RewardView: "
                   "a versus fight won)");
  shot->add_option("--done", o.tour.donePresses,
                   "Press that screen's done button this many times (its steps)");
  shot->add_option("--press", o.tour.presses,
                   "Then press these, one after another: a shown button by name (BTN_CREDIT), back (the "
                   "back key) or warrior:N (the N-th card of a pick list)");
  std::string shotSize;
  shot->add_option("--size", shotSize,
                   "Picture size WIDTHxHEIGHT (default 1280x720); a wider one sees more of the world around "
                   "the centred 16:9 screens")
      ->check(FrameSizeCheck());
  shot->add_option("--dialog", o.tour.dialog, "Show this dialog over that screen (DailyLoginDialog)");

  SimOptions sim;
  CLI::App* simulate = app.add_subcommand("sim", "Run whole fights headless: a pilot against the bot");
  AddMatchOptions(*simulate, sim.match);
  std::string simPilot = sim.pilot.name();
  simulate->add_option("--pilot", simPilot, "The autopilot at skill 0-4 (default 2), or idle, masher, hover")
      ->check(PilotCheck());
  simulate->add_option("--fights", sim.fights, "Number of fights (default 10)")->check(AtLeast(1));
  simulate->add_option("--trace", sim.traceDir, "Folder for one trace file per fight");
  simulate->add_flag("--carry-save", sim.carrySave,
                     "Let each fight's save changes (the boss's damage) carry into the next fight");
  simulate->add_flag(
      "--roster", sim.roster,
      "Each fight draws both warriors (from the shop's) and the map by its seed; the player owns "
      "the whole roster");
  // Fight i uses seed + i. A simulation is always headless.
  AddCommonOptions(*simulate, {.headless = &o.headless,
                               .dataDir = &o.dataDir,
                               .contentDir = &o.contentDir,
                               .seed = &o.seed,
                               .stats = &o.stats,
                               .unused = "sim runs whole fights (see --fights) at a fixed 1/60 s step"});
  simulate->add_flag("--own-all", sim.ownAll, "The player owns every warrior and transformation");
  simulate->add_flag("--economy", sim.economy,
                     "Play the modes' mix from a fresh save, buy the shop out, report the fights each "
                     "warrior took (--fights caps the run)");
  BalanceOptions balanceOptions;
  CLI::App* balance = AddBalanceCommand(app, balanceOptions);
  SaveCommandOptions saveOptions;
  CLI::App* save =
      AddSaveCommand(app, saveOptions, [&o](CLI::App& command) { AddGlobalOptions(command, o); });
  ListOptions listOptions;
  CLI::App* list = AddListCommand(app, listOptions);
  AddCommonOptions(*list, {.headless = &o.headless,
                           .dataDir = &o.dataDir,
                           .contentDir = &o.contentDir,
                           .unused = "list only reads the content's tables"});
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "valdrome: %s\n%s", e.what(), app.help().c_str());
    return 2;
  }
  engine::Log::SetQuietInfo(true);
  if (!battlePilot.empty()) o.pilot = ParsePilot(battlePilot);
  if (!shotSize.empty()) o.frameSize = *ParseFrameSize(shotSize);
  if (simulate->parsed()) {
    sim.pilot = *ParsePilot(simPilot);
    sim.seed = o.seed;
    sim.contentDir = o.contentDir;
    sim.dataDir = o.dataDir;
    sim.stats = o.stats;
    return RunSim(sim);
  }
  if (list->parsed()) return RunList(listOptions, o.contentDir);
  if (balance->parsed()) return RunBalance(balanceOptions, argv[0]);
  if (save->parsed()) return RunSaveCommand(*save, saveOptions, o.dataDir, o.contentDir);
  {
    const int status = PrepareReplay(app, battle->parsed() ? *battle : shot->parsed() ? *shot : app, o);
    if (status != 0) return status;
  }
  const bool battleRun = battle->parsed() || (o.replay && o.replay->header().command == "battle");
  return Run(o, battleRun, shot->parsed());
}
