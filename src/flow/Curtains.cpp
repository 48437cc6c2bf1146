/*
 * Each curtain hands its work to FadeIn as a callback, so a scene load or view switch happens
 * behind it. Lowering is a separate call, and does nothing to a curtain that is not up.
 */
#include "flow/Curtains.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void LoadBattle::EnterBattle(Action callback) {
  FadeIn("LoadBattle", [callback = std::move(callback)] {
    engine::SceneManager::I().LoadScene(BuildIndex(SceneIndex::EmptyScene));
    if (callback) callback();
  });
}

void LoadBattle::HideLoadBattle() {
  if (IsUp()) FadeOut("LoadBattle", nullptr);
}

void LoadMainMenu::ShowBackground(SceneIndex sceneIndex) {
  FadeIn("LoadMainMenu", [this, sceneIndex] { StartCoroutine(LoadScene(sceneIndex)); });
}

engine::Coroutine LoadMainMenu::LoadScene(SceneIndex index) {
  // Held by the coroutine, so the operation is still there to ask after each wait.
  const std::shared_ptr<engine::AsyncOperation> loading =
      engine::SceneManager::I().LoadSceneAsync(BuildIndex(index));
  while (loading->progress < 1.0f)
    co_await engine::NextFrame();
  co_await engine::WaitForSeconds(kSettleSeconds);
}

void LoadMainMenu::HideBackground() {
  if (IsUp()) FadeOut("LoadMainMenu", nullptr);
}

void LoadUIView::StartoadView(Action action) {
  FadeIn("LoadUIView", std::move(action));
}

void LoadUIView::EndLoadView(Action action) {
  if (!IsUp()) {
    // Still runs the action, so a caller's next step does not depend on a curtain having been
    // raised.
    if (action) action();
    return;
  }
  FadeOut("LoadUIView", std::move(action));
}
