#include "GameEntry.h"

#include <chrono>
#include <cstdio>

#include "battle/InGameManager.h"
#include "battle/ResultView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "flow/FlowTrace.h"
#include "flow/menus/MenuView.h"
#include "ui/ViewManager.h"

namespace game_entry {
namespace {

// Taken while the program is set up, before main: the start the menu's readiness is measured from.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

double SecondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

// The main menu when it is the current view and takes input.
MenuView* InteractiveMenu() {
  const ViewManager* views = ViewManager::Existing();
  if (views == nullptr) return nullptr;
  auto* menu = dynamic_cast<MenuView*>(views->currentView.Get());
  return menu != nullptr && menu->IsInteractive() ? menu : nullptr;
}

}  // namespace

bool BootsTheGame(const std::string& scene) {
  return scene == kBootScene;
}

GameSession::GameSession(engine::Engine& engine, bool autoplay) : engine_(engine), autoplay_(autoplay) {
  engine_.onEndOfFrame.Subscribe([this] { Step(); }, this);
}

GameSession::~GameSession() {
  engine_.onEndOfFrame.UnsubscribeOwner(this);
}

void GameSession::Step() {
  if (!announced_ && InteractiveMenu() != nullptr) {
    announced_ = true;
    const double seconds = SecondsSinceStart();
    flow_trace::MenuInteractive(seconds);
    std::printf("main menu interactive %.3f s after start (%.3f s of game time)\n", seconds,
                static_cast<double>(engine::Time::time()));
    std::fflush(stdout);
  }
  if (!autoplay_) return;
  switch (phase_) {
    case Phase::Menu:
      if (MenuView* menu = InteractiveMenu()) {
        std::printf("autoplay: FIGHT\n");
        menu->OnFight();
        phase_ = Phase::Battle;
      }
      break;
    case Phase::Battle: {
      InGameManager* manager = InGameManager::Existing();
      if (manager == nullptr) break;
      if (manager->fightStarted() && !manager->battleEnded()) manager->SetEnemyDead();
      auto* result = engine::FindObjectOfType<ResultView>();
      if (result != nullptr && result->BTN_QUIT.Get() != nullptr) {
        std::printf("autoplay: QUIT\n");
        result->BTN_QUIT.Get()->Press();
        phase_ = Phase::Back;
      }
      break;
    }
    case Phase::Back:
      if (InteractiveMenu() != nullptr) {
        std::printf("autoplay: back at the main menu\n");
        std::fflush(stdout);
        engine::Application::Quit();
        phase_ = Phase::Done;
      }
      break;
    case Phase::Done:
      break;
  }
}

}  // namespace game_entry
