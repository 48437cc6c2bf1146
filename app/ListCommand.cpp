/*
 * Implements the `list` command in two steps: AddListCommand registers it and restricts its
 * argument, and RunList prints the chosen table. Modes come from GameModeNames, so they are
 * printed before any content is prepared. Maps and warriors need the content folder and an engine
 * first, and a failure in either step ends in a message on stderr and status 1.
 */
#include "ListCommand.h"

#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <vector>

#include "data/ConfigBattleMap.h"
#include "data/ConfigWarrior.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "fighters/CharacterInfo.h"
#include "flow/GameBoot.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "valdrome list: %s\n", message.c_str());
  return 1;
}

// The warrior each form transforms into (by the form's fighter info), for the warriors that have one.
std::map<int, int> TransformTargets(const ConfigWarrior& warriors) {
  std::map<int, int> into;
  for (const ConfigWarriorRecord& w : warriors.records) {
    const auto* info = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + w.config_asset);
    // transformLevel serves as the id of the target warrior: a record 5 whose info holds 12 gives
    // into[5] = 12. Zero, or a missing info, leaves the warrior out.
    if (info != nullptr && info->transformLevel > 0) into[w.id] = info->transformLevel;
  }
  return into;
}

void PrintWarriors(const ConfigWarrior& warriors) {
  const std::map<int, int> into = TransformTargets(warriors);
  std::map<int, int> formOf;
  // Turns the map around to find a target's source. Entries come in ascending id and emplace keeps
  // the first, so if 3 and 7 both turn into 9, 9 is listed as a form of 3.
  for (const auto& [from, to] : into)
    formOf.emplace(to, from);
  for (const ConfigWarriorRecord& w : warriors.records) {
    // The notes can combine, for example "shop, free; transforms into 12".
    std::vector<std::string> notes;
    if (w.show_on_shop) {
      notes.push_back(w.unlock_power > 0 ? fmt::format("shop, {} Kora", w.unlock_power) : "shop, free");
    }
    if (const auto to = into.find(w.id); to != into.end()) {
      notes.push_back(fmt::format("transforms into {}", to->second));
    }
    const auto from = formOf.find(w.id);
    if (from != formOf.end()) notes.push_back(fmt::format("form of {}", from->second));
    // Said only of warriors that are also nobody's form, since "form of" already explains why a
    // form is not sold.
    if (!w.show_on_shop && from == formOf.end()) notes.push_back("not in the shop");
    std::printf("%s\n", fmt::format("{:<9} {:<24} {}", w.id, w.name, fmt::join(notes, "; ")).c_str());
  }
}

void PrintMaps(const ConfigBattleMap& maps) {
  for (const ConfigBattleMapRecord& m : maps.records)
    std::printf("%s\n", fmt::format("{:<9} {}", m.id, m.name).c_str());
}

void PrintModes() {
  // Groups the names by mode, ordered by the mode's number. Names A, B and C for one mode print as
  // "A (or B, C)".
  std::map<GameMode, std::vector<std::string>> names;
  for (const auto& [text, mode] : GameModeNames())
    names[mode].push_back(text);
  for (const auto& [mode, texts] : names) {
    const std::string others =
        texts.size() > 1 ? fmt::format(" (or {})", fmt::join(texts.begin() + 1, texts.end(), ", ")) : "";
    std::printf("%-9d %s%s\n", static_cast<int>(mode), texts.front().c_str(), others.c_str());
  }
}

// Works for a table type that has a kResource path. `error` is written only when the result is
// null.
template <typename Table>
const Table* LoadTable(std::string& error) {
  const Table* table = engine::Resources::Load<Table>(Table::kResource);
  if (table == nullptr) {
    error =
        fmt::format("cannot read {} in {} (see above)", Table::kResource, engine::Resources::Root().string());
  }
  return table;
}

}  // namespace

CLI::App* AddListCommand(CLI::App& app, ListOptions& options) {
  CLI::App* list = app.add_subcommand("list", "List the warrior, map or mode ids the match options take");
  list->add_option("table", options.what, "warriors, maps or modes")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& text) {
            // For a CLI11 validator an empty string means the value is accepted; other text is the
            // error shown.
            return text == "warriors" || text == "maps" || text == "modes"
                       ? std::string()
                       : fmt::format("'{}' is not warriors, maps or modes", text);
          },
          "warriors|maps|modes", "TABLE"));
  return list;
}

int RunList(const ListOptions& options, const std::string& contentDir) {
  if (options.what == "modes") {
    PrintModes();
    return 0;
  }
  std::string error;
  if (!game_boot::PrepareContent(contentDir, &error)) return Fail(error);
  // Declared here so that it lives until the tables have been loaded and printed.
  engine::Engine engine;
  if (options.what == "maps") {
    const ConfigBattleMap* maps = LoadTable<ConfigBattleMap>(error);
    if (maps == nullptr) return Fail(error);
    PrintMaps(*maps);
    return 0;
  }
  const ConfigWarrior* warriors = LoadTable<ConfigWarrior>(error);
  if (warriors == nullptr) return Fail(error);
  PrintWarriors(*warriors);
  return 0;
}
