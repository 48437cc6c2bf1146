#pragma once
// valdrome save: the player's saved data from the command line.
//   valdrome save show [--data-dir DIR]     the record, the bracket and the settings as JSON
//   valdrome save reset [--yes]             erases the progress (asks first unless --yes)
//   valdrome save stress [--count N]        test aid, not listed in the help: loads the record and
//                                           saves it in a tight loop (one Kora more each frame),
//                                           printing "saved <power>" after every write, until N
//                                           writes (0: until killed). The crash test kills it.
// An unreadable store is never touched: show and reset say why and exit with 1.

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

struct SaveCommandOptions {
  bool yes = false;  // reset without asking
  int count = 0;     // stress: writes before stopping, 0 for no end
};

// Registers `save` and its three commands on `app`; `addCommon` adds the options every command
// takes (data and content folders, seed, ...) to `save` and to each of them, so they may come
// before or after the command's name. Returns the `save` command.
CLI::App* AddSaveCommand(CLI::App& app, SaveCommandOptions& options,
                         const std::function<void(CLI::App&)>& addCommon);

// Runs the parsed command of `save`. Returns the exit status.
int RunSaveCommand(const CLI::App& save, const SaveCommandOptions& options, const std::string& dataDir,
                   const std::string& contentDir);
