/*
 * Start only launches the coroutine. StartUp gets hold of the managers before its first co_await,
 * then awaits their set-up one by one, so a manager's set-up already finds the others in place.
 * The config tables are loaded before the data, game and tournament managers are set up.
 */
#include "flow/BootGameManager.h"

#include "audio/AudioManager.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/GameFlow.h"
#include "flow/GlobalGUI.h"
#include "flow/TournamentManager.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"

namespace {

template <typename T>
T* Kept(T* manager) {
  if (manager != nullptr) engine::SceneManager::I().DontDestroyOnLoad(manager->gameObject());
  return manager;
}

}  // namespace

void BootGameManager::Start() {
  StartCoroutine(StartUp());
}

engine::Coroutine BootGameManager::StartUp() {
  // Our tweens need no set-up: they are never recycled and end quietly with their target.
  GlobalData::I();  // keeps itself
  ViewManager* views = Kept(ViewManager::I());
  DialogManager* dialogs = Kept(DialogManager::I());
  ConfigDataManager* config = Kept(ConfigDataManager::I());
  DataManager* data = Kept(DataManager::I());
  GameManager* game = Kept(GameManager::I());
  TournamentManager* tournament = Kept(TournamentManager::I());
  // GameFlow sits on the kept game manager's object and so survives scene loads; the check avoids
  // a second one, whose Awake would install the hooks again.
  if (game->GetComponent<GameFlow>() == nullptr) game->gameObject()->AddComponent<GameFlow>();
  Kept(GlobalGUI::Ensure());
  AudioManager::Ensure();

  co_await views->DoInitalize();
  co_await dialogs->DoInitalize();
  co_await config->ProgressLoadConfig();
  co_await data->DoInitalize();
  co_await game->DoInitalize();
  co_await tournament->DoInitalize();
  co_await engine::WaitForSeconds(kBeforeMenuSeconds);
  // The curtain does the loading itself, once it is raised.
  if (LoadMainMenu* curtain = GlobalGUI::MainMenu()) curtain->ShowBackground(SceneIndex::MainScene);
}
