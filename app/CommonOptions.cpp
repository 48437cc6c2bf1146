/*
 * Registers the shared options on a command and builds the checks that word their errors alike.
 * AddCommonOptions passes each target to Add or AddFlag, which bind the option to it, or hand a
 * null target to Refuse, where using the option raises the command's reason. The checks follow
 * CLI11's rule that an empty string accepts the text and anything else is the error message.
 */
#include "CommonOptions.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/Application.h"

namespace {

// A refused option still parses (so the message is about it, not about a stray argument).
void Refuse(CLI::App& app, const std::string& name, bool flag, const std::string& why) {
  // Copies the name and the reason, because the callback runs during parsing, long after this call
  // has returned.
  const auto refuse = [name, why] { throw CLI::ValidationError(name, why); };
  if (flag) {
    // A flag takes no value and an option takes one, so each is registered in its own form and the
    // value is used up as well. The empty group hides the name from the help.
    app.add_flag_callback(name, refuse)->group("");
  } else {
    app.add_option_function<std::string>(name, [refuse](const std::string&) { refuse(); })->group("");
  }
}

// T is deduced from the target, so CLI11 converts the text to the field's own type. The validator
// is copied into the option, so the local ones in AddCommonOptions may end before the parsing.
template <typename T>
void Add(CLI::App& app, const std::string& name, T* target, const char* help, const CommonTargets& t,
         const CLI::Validator* check = nullptr) {
  if (target == nullptr) {
    Refuse(app, name, false, t.unused);
    return;
  }
  // Binds the target itself, which must outlive the parsing. It keeps its value as the default
  // when the option is not given.
  CLI::Option* option = app.add_option(name, *target, help);
  if (check != nullptr) option->check(*check);
}

void AddFlag(CLI::App& app, const std::string& name, bool* target, const char* help, const CommonTargets& t) {
  if (target == nullptr) {
    Refuse(app, name, true, t.unused);
  } else {
    app.add_flag(name, *target, help);
  }
}

}  // namespace

void AddCommonOptions(CLI::App& app, const CommonTargets& t) {
  app.set_version_flag("--version", std::string("Valdrome ") + engine::Application::version());
  AddFlag(app, "--headless", t.headless, "Run without window or sound", t);
  Add(app, "--data-dir", t.dataDir, "Folder for saves, settings and caches", t);
  const CLI::Validator folder = ContentFolder();
  Add(app, "--content-dir", t.contentDir, "Folder of the game's content", t, &folder);
  Add(app, "--seed", t.seed, "Seed of the random generator", t);
  const CLI::Validator step = Between(0.001, 0.25, "seconds");
  Add(app, "--fixed-dt", t.fixedDt, "Fixed frame step in seconds (default: real time in a window)", t, &step);
  const CLI::Validator positive = AtLeast(1);
  Add(app, "--frames", t.frames, t.framesHelp, t, &positive);
  AddFlag(app, "--stats", t.stats, "At exit, print resident and texture memory and the sprite baking time",
          t);
}

CLI::Validator AtLeast(long long least) {
  return CLI::Validator(
      [least](const std::string& text) {
        long long value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // The whole text must be used up, so "12x" is refused, and so are an empty text and a
        // number too large for long long.
        if (error != std::errc() || stop != end) return fmt::format("'{}' is not a whole number", text);
        return value < least ? fmt::format("must be at least {}", least) : std::string();
      },
      fmt::format(">= {}", least), "AT_LEAST");
}

CLI::Validator Between(double low, double high, const std::string& unit) {
  return CLI::Validator(
      [low, high, unit](const std::string& text) {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || stop != end) return fmt::format("'{}' is not a number", text);
        // Both ends are allowed: with 0.001 to 0.25, the text "0.25" passes and "0.3" does not.
        if (value < low || value > high) return fmt::format("must be between {} and {} {}", low, high, unit);
        return std::string();
      },
      fmt::format("{}-{}", low, high), "BETWEEN");
}

CLI::Validator ContentFolder() {
  return CLI::Validator(
      [](const std::string& text) {
        const std::filesystem::path folder(text);
        std::error_code ec;
        // The error code versions do not throw, so a folder that cannot be read is reported like a
        // missing one.
        if (!std::filesystem::is_directory(folder, ec)) return fmt::format("no folder {}", text);
        // What every start reads: the game's names, the tables a match is checked against, the scenes.
        static const char* const kNeeded[] = {"Settings/Controls.json",
                                              "Settings/SortingLayers.json",
                                              "Settings/FighterPalette.json",
                                              "DataTable/ConfigWarrior.json",
                                              "DataTable/ConfigBattleMap.json",
                                              "Scenes/Battle.json",
                                              "Scenes/Demo.json"};
        // Gathers the missing files first, so that one message names them all rather than one per
        // attempt.
        std::vector<std::string> missing;
        for (const char* file : kNeeded) {
          if (!std::filesystem::is_regular_file(folder / file, ec)) missing.emplace_back(file);
        }
        if (missing.empty()) return std::string();
        return fmt::format("{} is not the game's content folder: no {}", text, fmt::join(missing, ", "));
      },
      "CONTENT", "CONTENT_FOLDER");
}
