/*
 * Booting goes in stages, each relying on the one before: content root and names, the engine's
 * scenes and sheets, the config tables and the check of the match, then the battle scene.
 * PrepareContent comes first, and BootBattle strings the other stages together. The names and the
 * on-demand choice live in function-local statics, so they are shared by the whole process and
 * outlast an engine until ForgetGameWide resets them.
 */
#include "flow/GameBoot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheets.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fighters/CharacterInfo.h"
#include "flow/FlowComponents.h"
#include "flow/FlowTrace.h"
#include "flow/MemoryRelease.h"
#include "flow/SceneIndex.h"
#include "ui/UiComponents.h"

std::span<const std::pair<const char*, GameMode>> GameModeNames() {
  static const std::pair<const char*, GameMode> names[] = {
      {"TOURNAMENT", GameMode::TOURNAMENT}, {"VERSUS", GameMode::VERSUS},
      {"CHALLENGES", GameMode::CHALLENGES}, {"TRANING", GameMode::TRANING},
      {"TRAINING", GameMode::TRANING},      {"BOSS", GameMode::BOSS}};
  return names;
}

// Writes `out` only on a match, so after a false return the caller's value is unchanged.
bool ParseGameMode(const std::string& name, GameMode& out) {
  const auto sameLetters = [&name](std::string_view text) {
    return std::ranges::equal(name, text, [](char a, char b) {
      // The cast matters: toupper is undefined for a negative char, which a non-ASCII letter can
      // be.
      return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
  };
  for (const auto& [text, mode] : GameModeNames()) {
    if (sameLetters(text)) {
      out = mode;
      return true;
    }
  }
  return false;
}

namespace game_boot {

namespace {

GameVocabulary& VocabularySlot() {
  static GameVocabulary vocabulary;
  return vocabulary;
}

// Whether PrepareEngine chose Sheets::OnDemand for this engine.
bool& OnDemandSlot() {
  static bool onDemand = false;
  return onDemand;
}

// The warrior's form's sheet and portrait, then those of the forms it transforms into, in order.
void AddFormSheets(int warriorId, std::set<std::string>& out) {
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  std::set<int> seen;
  // Follows the transform chain until an id is zero or less, or has been seen. If 5 turns into 6
  // and 6 back into 5, the second 5 fails to insert and the loop ends.
  while (warriors != nullptr && warriorId > 0 && seen.insert(warriorId).second) {
    const ConfigWarriorRecord* record = warriors->GetRecord(warriorId);
    if (record == nullptr) return;
    const auto* form =
        engine::Resources::Load<CharacterInfo>(fmt::format("CharacterInfo/{}", record->config_asset));
    if (form == nullptr) return;
    // Names the sheet list does not know are skipped.
    if (engine::SpriteSheets::Listed(form->look.sheet)) out.insert(form->look.sheet);
    const std::string avatar = engine::SpriteSheets::AvatarSprite(record->avatar);
    if (engine::SpriteSheets::Listed(avatar)) out.insert(avatar);
    // Despite its name, transformLevel is used as the warrior id of the next form.
    warriorId = form->transformLevel;
  }
}

// The ids of a table as runs ("1-8, 101-108, 900"), so an error can say which ones exist.
template <typename Table>
std::string IdRuns(const Table& table) {
  std::vector<int> ids;
  for (const auto& record : table.records)
    ids.push_back(record.id);
  std::ranges::sort(ids);
  std::string text;
  for (std::size_t i = 0; i < ids.size();) {
    std::size_t last = i;
    // Allowing an equal id keeps a duplicate from breaking a run: 1, 2, 2, 3, 7 stretches `last`
    // to the 3 and gives "1-3", then 7 stands alone, so the text is "1-3, 7".
    while (last + 1 < ids.size() && ids[last + 1] <= ids[last] + 1)
      ++last;
    if (!text.empty()) text += ", ";
    text += last == i ? fmt::format("{}", ids[i]) : fmt::format("{}-{}", ids[i], ids[last]);
    i = last + 1;
  }
  return text;
}

// Stops at the first problem, so `error` describes one fault. The tables are checked first because
// the later checks look ids up in them.
bool ValidateMatch(const MatchOptions& match, std::string& error) {
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  const ConfigBattleMap* maps = ConfigDataManager::configBattleMap;
  if (warriors == nullptr || maps == nullptr) {
    error = "the config tables did not load (see the log)";
    return false;
  }
  // Pairing each id with its flag lets one message name the option that was wrong.
  for (const auto& [flag, id] : {std::pair{"--p1", match.p1}, std::pair{"--p2", match.p2}}) {
    if (warriors->GetRecord(id) == nullptr) {
      error = fmt::format(
          "{} {}: no warrior with that id in DataTable/ConfigWarrior (ids {}; see `valdrome "
          "list warriors`)",
          flag, id, IdRuns(*warriors));
      return false;
    }
  }
  if (maps->GetRecord(match.map) == nullptr) {
    error = fmt::format(
        "--map {}: no map with that id in DataTable/ConfigBattleMap (ids {}; see `valdrome list "
        "maps`)",
        match.map, IdRuns(*maps));
    return false;
  }
  // Parsed only to see that the name is known; EnterBattle parses it again into the game manager.
  GameMode mode;
  if (!ParseGameMode(match.mode, mode)) {
    error = fmt::format(
        "--mode {}: expected VERSUS, TRAINING (or TRANING), BOSS, CHALLENGES or TOURNAMENT, in any case",
        match.mode);
    return false;
  }
  if (match.ai < 0 || match.ai > 4) {
    error = fmt::format("--ai {}: the bot levels are 0 to 4", match.ai);
    return false;
  }
  return true;
}

}  // namespace

bool PrepareContent(const std::filesystem::path& contentDir, std::string* error) {
  engine::Resources::SetRoot(contentDir);
  engine::RegisterEngineComponents();
  RegisterUiComponents();
  RegisterFlowComponents();
  try {
    VocabularySlot() = LoadGameVocabulary(contentDir);
  } catch (const engine::ContentError& e) {
    // A failed read leaves no names from an earlier call behind: the vocabulary is emptied and the
    // sorting layers go back to their defaults.
    VocabularySlot() = {};
    engine::SortingLayers::ResetToDefault();
    if (error != nullptr) {
      *error = e.what();
    } else {
      engine::Log::Error("{}", e.what());
    }
    return false;
  }
  // Before the first renderer: each keeps the index its layer had when it was set.
  engine::SortingLayers::SetNames(VocabularySlot().sortingLayers);
  return true;
}

const GameVocabulary& Vocabulary() {
  return VocabularySlot();
}

void RegisterControls(engine::TouchControls& kit) {
  kit.RegisterNames(VocabularySlot().controls);
}

bool SheetsOnDemand() {
  return OnDemandSlot();
}

void PrepareEngine(engine::Engine& engine, Sheets sheets) {
  // The battle is registered under its own constant; the other scenes take their number from
  // SceneIndex and their file from their name, so a scene's name and its file under Scenes must
  // agree.
  engine.scenes().Register(kBattleScene, "Battle", engine::SceneFile::Builder("Scenes/Battle"));
  for (const SceneIndex scene : {SceneIndex::Boot, SceneIndex::EmptyScene, SceneIndex::MainScene}) {
    const std::string name = SceneName(BuildIndex(scene));
    engine.scenes().Register(BuildIndex(scene), name, engine::SceneFile::Builder("Scenes/" + name));
  }
  flow_trace::Attach(engine);
  // Set before the early return below, since EnterBattle reads it to decide whether the match's
  // sheets must be made first.
  OnDemandSlot() = sheets == Sheets::OnDemand;
  if (sheets == Sheets::BakeAll) {
    engine::SpriteSheets::EnsureAll();
    return;
  }
  // The platform's baker stays; what an earlier boot made does not.
  engine::SpriteSheets::Forget();
  engine::SpriteSheets::SetOnDemand(true);
  // The slot's address is the subscription key, so preparing the same engine again does not add
  // the handlers twice.
  if (engine.scenes().sceneUnloaded.HasSubscriber(&OnDemandSlot())) return;
  // The order inside counts: sheets still drawn by objects that outlive the scene are marked as
  // kept before the scene's sheets are let go.
  engine.scenes().sceneUnloaded.Subscribe(
      [&engine](engine::Scene*) {
        // Views, dialogs and curtains outlive the scene and keep drawing their sheets.
        memory_release::KeepPersistentSheets(engine.scenes());
        engine::SpriteSheets::SceneUnloaded();
      },
      &OnDemandSlot());
  engine.scenes().sceneLoaded.Subscribe(
      [](engine::Scene*, engine::LoadSceneMode) { engine::SpriteSheets::SceneLoaded(); }, &OnDemandSlot());
}

bool LoadGameData(engine::Engine& engine, const MatchOptions& match, std::string& error) {
  ConfigDataManager* config = ConfigDataManager::I();
  // The three managers must survive the load of the battle scene, which reads the match and the
  // tables from them.
  engine.scenes().DontDestroyOnLoad(config->gameObject());
  engine.scenes().DontDestroyOnLoad(GameManager::I()->gameObject());
  engine.scenes().DontDestroyOnLoad(DataManager::I()->gameObject());
  // The tables load one per frame.
  engine::CoroutineHandle loading = config->StartCoroutine(config->ProgressLoadConfig());
  // Ticks the engine by hand, since no main loop need be running yet. The limit of 20 keeps a load
  // that does not finish from hanging the boot; if the warrior or map table is then absent,
  // ValidateMatch reports it.
  for (int i = 0; i < 20 && engine.coroutines().IsRunning(loading); ++i)
    engine.Tick(kFixedDt);
  return ValidateMatch(match, error);
}

std::vector<std::string> BattleSheets(const MatchOptions& match) {
  // A set, because the sources overlap: when both players pick the same warrior, its sheets are
  // still listed once. The result comes out sorted.
  std::set<std::string> sheets;
  for (const char* always : {"FX", "UI"}) {
    if (engine::SpriteSheets::Listed(always)) sheets.insert(always);
  }
  // What the scene and the templates it instantiates name: the HUD, the effects.
  for (const char* file : {"Scenes/Battle", "InGame/IngameGlobalSetting", "Characters/_fighter",
                           "Characters/PLAYER", "Characters/AI"}) {
    if (const engine::Json* json = engine::Resources::LoadJson(file))
      engine::SpriteSheets::CollectNamedIn(*json, sheets);
  }
  // Without the table, the map's record or its stage file, the stage's sheets are left out and the
  // rest of the list still stands.
  if (const ConfigBattleMap* maps = ConfigDataManager::configBattleMap) {
    if (const ConfigBattleMapRecord* record = maps->GetRecord(match.map)) {
      if (const engine::Json* stage = engine::Resources::LoadJson(fmt::format("Map/{}", record->prefab))) {
        engine::SpriteSheets::CollectNamedIn(*stage, sheets);
      }
    }
  }
  AddFormSheets(match.p1, sheets);
  AddFormSheets(match.p2, sheets);
  return {sheets.begin(), sheets.end()};
}

void EnterBattle(engine::Engine& engine, const MatchOptions& match) {
  GameManager* gm = GameManager::I();
  gm->player_id = match.p1;
  gm->npc_id = match.p2;
  gm->map_id = match.map;
  // An unknown name would leave the previous mode in place; LoadGameData has already refused one
  // on the BootBattle path.
  ParseGameMode(match.mode, gm->gameMode);
  gm->enemyAILv = match.ai;
  // Clears the result of the fight before.
  gm->isWin = false;
  // Made before the scene is built so no bake lands mid-fight (a transform form included); a sheet
  // the old scene used too is handed over, not baked again.
  if (OnDemandSlot()) engine::SpriteSheets::EnsureForNextScene(BattleSheets(match));
  engine.scenes().LoadScene(kBattleScene);
}

bool BootBattle(engine::Engine& engine, const MatchOptions& match, Sheets sheets, std::string& error) {
  PrepareEngine(engine, sheets);
  // A refused match returns before the game manager is given the match and before the battle scene
  // is loaded.
  if (!LoadGameData(engine, match, error)) return false;
  EnterBattle(engine, match);
  return true;
}

void ForgetGameWide() {
  ConfigDataManager::ClearTables();
  engine::SpriteLibrary::I().Clear();
  engine::SpriteSheets::Forget();
  engine::SpriteSheets::SetOnDemand(false);
  // Reset together with the sprite sheets' own switch: SheetsOnDemand and EnterBattle go by this
  // flag and must agree with it.
  OnDemandSlot() = false;
  VocabularySlot() = {};
  engine::SortingLayers::ResetToDefault();
}

}  // namespace game_boot
