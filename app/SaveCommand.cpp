/*
 * Registers the save command with CLI11 and carries out whichever of its subcommands was parsed.
 * RunSaveCommand sets the data folder before it calls a handler, because the handlers read and
 * write the preference stores there. Show and Reset first ask both stores whether they can be read
 * and stop with status 1 if not; Stress loads the game data and saves through the engine's frames.
 * Failures go to stderr through Fail, everything else to stdout.
 */
#include "SaveCommand.h"

#include <fmt/format.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "CommonOptions.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "engine/resources/Json.h"
#include "flow/GameBoot.h"
#include "platform/sdl/app/SdlPrefFolder.h"

namespace {

using OrderedJson = nlohmann::ordered_json;
using engine::PlayerPrefs;
using engine::SecurePrefs;
using engine::StoreProblem;

int Fail(const std::string& message) {
  std::fprintf(stderr, "valdrome save: %s\n", message.c_str());
  return 1;
}

std::string Folder() {
  return engine::DataFolder::Path().string();
}

// The first store that could not be read, if any.
std::optional<StoreProblem> Unreadable() {
  // SecurePrefs comes first, so its reason is the one reported when both stores are unreadable.
  // Problems of another kind are passed over and do not stop the command.
  for (std::optional<StoreProblem> problem : {SecurePrefs::Problem(), PlayerPrefs::Problem()}) {
    if (problem && problem->kind == StoreProblem::Kind::Unreadable) return problem;
  }
  return std::nullopt;
}

// A stored entry as JSON when it parses (keys in their stored order), else as its text; null when absent.
OrderedJson Stored(const std::string& key) {
  // The parse runs with exceptions off, so text that is not JSON gives a discarded value instead
  // of a throw. A stored 12 is shown as the number 12, a stored abc as the string "abc".
  if (!SecurePrefs::HasKey(key)) return nullptr;
  const std::string text = SecurePrefs::GetString(key);
  OrderedJson parsed = OrderedJson::parse(text, nullptr, false);
  return parsed.is_discarded() ? OrderedJson(text) : parsed;
}

int Show() {
  // Looking must not repair: nothing is moved aside, made or written.
  SecurePrefs::SetReadOnly(true);
  PlayerPrefs::SetReadOnly(true);
  if (std::optional<StoreProblem> problem = Unreadable()) {
    return Fail(fmt::format("cannot read the save in {}: {}", Folder(), problem->reason));
  }
  OrderedJson out;
  out["dataFolder"] = Folder();
  out[DataManager::kSaveKey] = Stored(DataManager::kSaveKey);
  out[DataManager::kTournamentKey] = Stored(DataManager::kTournamentKey);
  // Starting from an object makes an empty result print as {} and not as null.
  OrderedJson aside = OrderedJson::object();
  for (const std::string& key : SecurePrefs::Keys()) {
    if (key.find(".corrupt-") != std::string::npos) aside[key] = Stored(key);
  }
  out["keptAside"] = std::move(aside);
  // The second argument is what is shown for a setting that was never stored: 0 for the first two,
  // 1 for sound and music.
  out["settings"] = {{DataManager::kCurDayKey, PlayerPrefs::GetInt(DataManager::kCurDayKey, 0)},
                     {DataManager::kGameDiffKey, PlayerPrefs::GetInt(DataManager::kGameDiffKey, 0)},
                     {DataManager::kSoundOnKey, PlayerPrefs::GetInt(DataManager::kSoundOnKey, 1)},
                     {DataManager::kMusicOnKey, PlayerPrefs::GetInt(DataManager::kMusicOnKey, 1)}};
  std::printf("%s\n", out.dump(2).c_str());
  return 0;
}

// End of input counts as a no, so a run with closed stdin erases nothing unless --yes was given.
// Other spellings, such as "Yes", are a no as well.
bool Confirmed() {
  std::printf("Erase the saved progress and tournament in %s? Settings are kept. [y/N] ", Folder().c_str());
  // The prompt has no newline, so without the flush it could stay in the buffer while getline
  // waits.
  std::fflush(stdout);
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes";
}

int Reset(bool yes) {
  // This comes before the question, so nobody is asked to confirm an erase that cannot be done.
  // Declining also returns 1, which lets a script tell it from a finished reset.
  if (std::optional<StoreProblem> problem = Unreadable()) {
    return Fail(
        fmt::format("cannot read the save in {}: {}; nothing was changed", Folder(), problem->reason));
  }
  if (!yes && !Confirmed()) {
    std::printf("nothing was changed\n");
    return 1;
  }
  SecurePrefs::DeleteKey(DataManager::kSaveKey);
  SecurePrefs::DeleteKey(DataManager::kTournamentKey);
  PlayerPrefs::DeleteKey(DataManager::kCurDayKey);
  // Both stores are written before either result is tested, so a failure in the first does not
  // skip the second.
  const bool secure = SecurePrefs::Flush();
  const bool plain = PlayerPrefs::Save();
  if (!secure || !plain) return Fail(fmt::format("could not write the save in {} (see above)", Folder()));
  std::printf("erased the saved progress in %s (settings kept)\n", Folder().c_str());
  return 0;
}

int Stress(const SaveCommandOptions& options, const std::string& contentDir) {
  std::string error;
  if (!game_boot::PrepareContent(contentDir, &error)) return Fail(error);
  engine::Engine engine;
  if (!game_boot::LoadGameData(engine, MatchOptions{}, error)) return Fail(error);
  DataManager* data = DataManager::I();
  data->LoadSaveGameData();
  std::printf("stress: from power %d\n", data->power());
  std::fflush(stdout);
  // A count of 3 runs i = 0, 1, 2; a count of 0 never meets the stop condition.
  for (int i = 0; options.count == 0 || i < options.count; ++i) {
    data->RaisePower(1);
    engine.Tick(game_boot::kFixedDt);  // the frame's end writes the record
    if (DataManager::SavesFailed()) return Fail("a save failed (see above)");
    std::printf("saved %d\n", data->power());
    // The number is printed after the frame and the failure check, then flushed at once, so the
    // last line a killed run leaves behind belongs to a frame that had finished.
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

CLI::App* AddSaveCommand(CLI::App& app, SaveCommandOptions& options,
                         const std::function<void(CLI::App&)>& addCommon) {
  CLI::App* save = app.add_subcommand("save", "Show or reset the saved progress and settings");
  // Exactly one subcommand must be given. RunSaveCommand relies on this when it takes whatever is
  // neither show nor reset to be stress.
  save->require_subcommand(1);
  CLI::App* show = save->add_subcommand("show", "Print the saved record, tournament and settings as JSON");
  CLI::App* reset =
      save->add_subcommand("reset", "Erase the saved progress and tournament (settings are kept)");
  reset->add_flag("--yes", options.yes, "Do not ask first");
  CLI::App* stress = save->add_subcommand("stress", "Save in a tight loop (a test aid for crash tests)");
  stress->group("");  // not listed in the help
  stress->add_option("--count", options.count, "Writes before stopping (default 0: until killed)")
      ->check(AtLeast(0));
  for (CLI::App* command : {save, show, reset, stress})
    addCommon(*command);
  return save;
}

int RunSaveCommand(const CLI::App& save, const SaveCommandOptions& options, const std::string& dataDir,
                   const std::string& contentDir) {
  // The folder the windowed game uses, unless --data-dir names another.
  sdlbackend::ConfigureDataFolder(dataDir);
  if (save.got_subcommand("show")) return Show();
  if (save.got_subcommand("reset")) return Reset(options.yes);
  return Stress(options, contentDir);
}
