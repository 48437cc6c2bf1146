/*
 * Watches the running game from the end of each frame, reports when the main menu is first ready,
 * and can drive one round trip through a fight. Step polls the current view and moves the phase
 * from Menu to Battle to Back to Done, advancing only when the screen it waits for is ready, so
 * loading and transitions simply take more frames. The constructor subscribes Step and the
 * destructor removes it, so the engine must outlive the session.
 */
#include "GameEntry.h"

#include <chrono>
#include <cstdio>

#include "battle/InGameManager.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "flow/FlowTrace.h"
#include "flow/GlobalGUI.h"
#include "flow/menus/MenuView.h"
#include "flow/rewards/RewardView.h"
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
  // The cast gives null for a different view, so a null result covers both another screen and a
  // menu that is not ready.
  auto* menu = dynamic_cast<MenuView*>(views->currentView.Get());
  return menu != nullptr && menu->IsInteractive() ? menu : nullptr;
}

// The reward screen once it has walked in with its claim button.
RewardView* ClaimableReward() {
  const ViewManager* views = ViewManager::Existing();
  if (views == nullptr) return nullptr;
  auto* reward = dynamic_cast<RewardView*>(views->currentView.Get());
  if (reward == nullptr || reward->settled()) return nullptr;
  const engine::Button* claim = reward->BTN_CLAIM.Get();
  return claim != nullptr && claim->gameObject()->activeInHierarchy() ? reward : nullptr;
}

// The menu screen the fight returned to, walked in and uncovered.
bool BackAtTheMenus() {
  const ViewManager* views = ViewManager::Existing();
  const GlobalGUI* gui = GlobalGUI::Existing();
  // A missing GlobalGUI counts as uncovered; only an existing one with a curtain up holds the
  // return back.
  if (views == nullptr || views->currentView.Get() == nullptr || (gui != nullptr && gui->AnyCurtainUp()))
    return false;
  return views->currentView.Get()->viewID == GameManager::I()->defaultViewIndex;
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
  // Runs with or without autoplay, and the flag limits the report to the first time.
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
      // The phase changes as soon as FIGHT is pressed, so the battle's manager may not exist for
      // some frames.
      if (manager == nullptr) break;
      // Both tests matter: the enemy is defeated only once the fight is running, and not again
      // after it has ended.
      if (manager->fightStarted() && !manager->battleEnded()) manager->SetEnemyDead();
      if (RewardView* reward = ClaimableReward()) {
        std::printf("autoplay: CLAIM\n");
        reward->BTN_CLAIM.Get()->Press();
        phase_ = Phase::Back;
      }
      break;
    }
    case Phase::Back:
      // The fight's manager must be gone as well, so a menu view alone does not end the run.
      if (InGameManager::Existing() == nullptr && BackAtTheMenus()) {
        std::printf("autoplay: back at the menus\n");
        std::fflush(stdout);
        engine::Application::Quit();
        // Done keeps later frames from asking to quit a second time.
        phase_ = Phase::Done;
      }
      break;
    case Phase::Done:
      break;
  }
}

}  // namespace game_entry
