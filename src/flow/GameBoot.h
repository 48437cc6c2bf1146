#pragma once
// The one way the game starts, whoever runs it (the window, the simulator, a shot, a benchmark, a
// test): the content root, the components the scene files name, the game's names (controls, sorting
// layers, palette slots), the platform services the caller chose, the sprite sheets, the config
// tables, the match and the battle scene. No SDL here: the caller opens its own platform and
// attaches it to the engine between PrepareContent and PrepareEngine.

#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/GameVocabulary.h"
#include "data/SharedTypes.h"
#include "engine/core/Engine.h"
#include "engine/input/TouchControls.h"

// Who fights whom, where, how: what the command line or a test asks for.
struct MatchOptions {
  int p1 = 1;
  int p2 = 2;
  int map = 1;
  std::string mode = "VERSUS";
  int ai = 1;
};

// The names --mode takes, in the modes' order; a mode's code name first ("TRANING", then the
// "TRAINING" a person would type).
std::span<const std::pair<const char*, GameMode>> GameModeNames();
// Turns "VERSUS" etc. into the mode, in any case ("TRAINING" as well as the code name "TRANING");
// false for an unknown name.
bool ParseGameMode(const std::string& name, GameMode& out);

namespace game_boot {

inline constexpr int kBattleScene = 3;
// The step of every run that does not follow the wall clock.
inline constexpr float kFixedDt = 1.0f / 60.0f;

enum class Sheets {
  BakeAll,   // every sheet of the manifest now, with the platform's baker if it installed one
  OnDemand,  // forget earlier sheets; the battle makes its own list as it is entered, anything else is
             // made when first looked up, and a scene's sheets are released when it goes
};

// Before the platform and the engine: resources come from `contentDir`, the engine's and the
// battle's components are known to the scene files, and the game's names are read from its settings
// (the sorting layers handed to the engine at once). False when they cannot be read, with `error`
// naming the file and the key (logged instead when no `error` is given).
bool PrepareContent(const std::filesystem::path& contentDir, std::string* error = nullptr);
// The names the last PrepareContent read (empty before it).
const GameVocabulary& Vocabulary();
// Gives `kit` the game's axes and buttons in their order. Call before anything reads the kit's
// indices (its bindings, a recording).
void RegisterControls(engine::TouchControls& kit);
// Once the engine runs on the caller's platform: the game's scenes registered (boot, empty, menu,
// battle), the scene-flow trace attached, the sheets made.
void PrepareEngine(engine::Engine& engine, Sheets sheets = Sheets::BakeAll);
// PrepareEngine chose Sheets::OnDemand.
bool SheetsOnDemand();
// Loads the config tables (their managers and the match record kept across scenes), then checks
// the match against them; on failure `error` names the id and the table.
bool LoadGameData(engine::Engine& engine, const MatchOptions& match, std::string& error);
// The sheets a battle of `match` draws: both fighters' forms and the forms they can transform
// into, its stage, the effects and the HUD. Needs the config tables.
std::vector<std::string> BattleSheets(const MatchOptions& match);
// Writes the match into the game manager, makes its sheets (with Sheets::OnDemand) and loads the
// battle scene.
void EnterBattle(engine::Engine& engine, const MatchOptions& match);

// Everything after the platform, for an engine whose platform services are already in place.
bool BootBattle(engine::Engine& engine, const MatchOptions& match, Sheets sheets, std::string& error);
// Forgets what a boot left in game-wide places (the table holders, the sprites, the names and the
// sorting layers), so the next boot in the same process starts clean.
void ForgetGameWide();

}  // namespace game_boot
