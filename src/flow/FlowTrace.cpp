/*
 * Turns scene loads, save writes, curtain steps and the menu's readiness into JSON records for the
 * battle trace. Attach subscribes to the first two, while the flow code reports the others by
 * calling Curtain and MenuInteractive. Each path checks for an enabled trace before building a
 * record, so a sink installed after Attach still gets what follows.
 */
#include "flow/FlowTrace.h"

#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "fighters/BattleTrace.h"
#include "flow/SceneIndex.h"

namespace flow_trace {
namespace {

engine::Json Record(std::string_view event) {
  engine::Json record = engine::Json::object();
  record["event"] = event;
  record["frame"] = engine::Time::frameCount();
  record["time"] = engine::Time::timeAsDouble();
  return record;
}

const char* DirectionName(GameLoadDirection direction) {
  switch (direction) {
    case GameLoadDirection::MENU_TO_INGAME:
      return "MENU_TO_INGAME";
    case GameLoadDirection::INGAME_TO_MENU:
      return "INGAME_TO_MENU";
    case GameLoadDirection::INGAME_TO_INGAME:
      return "INGAME_TO_INGAME";
  }
  return "";
}

void SceneLoaded(engine::Scene* scene) {
  if (!BattleTrace::Enabled() || scene == nullptr) return;
  engine::Json record = Record("scene");
  const char* name = SceneName(scene->buildIndex());
  // A scene whose build index has no name in SceneName is recorded under its own name.
  record["scene"] = *name != '\0' ? std::string(name) : scene->name();
  record["what"] = "loaded";
  if (scene->buildIndex() == BuildIndex(SceneIndex::EmptyScene)) {
    // Without a game manager the record simply goes out with no direction.
    if (const GameManager* gm = GameManager::Existing())
      record["direction"] = DirectionName(gm->loadDirection);
  }
  BattleTrace::Emit(record);
}

// Only the address matters: it is the key under which Attach's subscriptions are found again. The
// value is not used.
int& AttachedOwner() {
  static int owner = 0;
  return owner;
}

}  // namespace

void Attach(engine::Engine& engine) {
  const void* owner = &AttachedOwner();
  // The scene events belong to the engine, so a new engine gets its own subscription and a
  // repeated call for the same one stops here.
  if (engine.scenes().sceneLoaded.HasSubscriber(owner)) return;
  engine.scenes().sceneLoaded.Subscribe(
      [](engine::Scene* scene, engine::LoadSceneMode) { SceneLoaded(scene); }, owner);
  // SaveWritten is not tied to an engine, so the subscription made for an earlier one may still be
  // there; without removing it, one save would give two records.
  DataManager::SaveWritten().UnsubscribeOwner(owner);
  DataManager::SaveWritten().Subscribe(
      [](std::string_view key) {
        if (!BattleTrace::Enabled()) return;
        engine::Json record = Record("save");
        record["key"] = key;
        BattleTrace::Emit(record);
      },
      owner);
}

void Curtain(std::string_view curtain, std::string_view what) {
  if (!BattleTrace::Enabled()) return;
  engine::Json record = Record("curtain");
  record["curtain"] = curtain;
  record["what"] = what;
  BattleTrace::Emit(record);
}

void MenuInteractive(double sinceStart) {
  if (!BattleTrace::Enabled()) return;
  engine::Json record = Record("menu");
  record["what"] = "interactive";
  record["sinceStart"] = sinceStart;
  BattleTrace::Emit(record);
}

}  // namespace flow_trace
