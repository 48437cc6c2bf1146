/*
 * Connects the managers, which know only hooks, to the curtains and scenes. Awake installs this
 * object as the game manager's flow hooks and the battle's exit, and sends view switches through
 * the UI curtain. Starting a fight settles the match for the chosen mode, then loads the empty
 * scene behind the battle curtain; leaving one goes through the empty scene behind the menu
 * curtain. When the menu scene arrives, its view is opened and the curtains come down.
 */
#include "flow/GameFlow.h"

#include "audio/AudioManager.h"
#include "battle/InGameManager.h"
#include "data/ConfigBoss.h"
#include "data/ConfigChallenges.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "flow/GlobalGUI.h"
#include "flow/SceneIndex.h"
#include "flow/TournamentManager.h"
#include "ui/ViewCurtain.h"
#include "ui/ViewManager.h"

void GameFlow::Awake() {
  GameManager::SetFlowHooks(this);
  InGameManager::SetBattleExit(this);
  view_curtain::SetRaiser([](view_curtain::Action action) {
    if (LoadUIView* curtain = GlobalGUI::UIView()) {
      curtain->StartoadView(std::move(action));
    } else {
      // With no curtain to raise, the switch still has to happen.
      action();
    }
  });
}

void GameFlow::OnDestroy() {
  // Removes only its own registration, so hooks installed since by another object stay.
  if (GameManager::flowHooks() == this) GameManager::SetFlowHooks(nullptr);
  if (InGameManager::battleExit() == this) InGameManager::SetBattleExit(nullptr);
  view_curtain::SetRaiser({});
}

void GameFlow::OnPlay(GameManager& gm) {
  const GameSaveData& save = DataManager::I()->saveData;
  switch (gm.gameMode) {
    // The tournament supplies both fighters; the bot level and the map are drawn at random.
    case GameMode::TOURNAMENT: {
      const TournamentManager* tournament = TournamentManager::I();
      gm.player_id = tournament->GetPlayerWarriorID();
      gm.npc_id = tournament->GetEnemyWarriorID();
      gm.RandomEnemyAI();
      gm.RandomMap();
      break;
    }
    // Fighters and map stay as the game manager already has them; only the bot level is drawn.
    case GameMode::VERSUS:
      gm.RandomVersusEnemyAI();
      break;
    case GameMode::CHALLENGES:
      // If the table or the saved challenge's record is absent, the match keeps its earlier
      // values.
      if (const ConfigChallenges* table = ConfigDataManager::configChallenges) {
        if (const ConfigChallengesRecord* record = table->GetRecord(save.challengesID())) {
          gm.map_id = record->map_id;
          gm.player_id = record->player_id;
          gm.npc_id = record->enemy_id;
          gm.enemyAILv = record->difficult;
        }
      }
      break;
    // Sets only the opponent and its level; the player's warrior and the map are left as they are.
    case GameMode::BOSS:
      if (const ConfigBoss* table = ConfigDataManager::configBoss) {
        if (const ConfigBossRecord* record = table->GetRecord(save.bossData().bossID)) {
          gm.npc_id = record->boss_id;
          gm.enemyAILv = record->difficult;
        }
      }
      break;
    case GameMode::TRANING:
      break;
  }
  gm.loadDirection = GameLoadDirection::MENU_TO_INGAME;
  if (LoadBattle* curtain = GlobalGUI::Battle()) {
    // Runs after the empty scene's load is called, so the menu view is cleared away out of sight.
    curtain->EnterBattle([] { ViewManager::SwitchView(ViewIndex::EmptyView); });
  }
}

void GameFlow::OnLevelFinishedLoading(GameManager& gm, engine::Scene* scene, engine::LoadSceneMode) {
  if (scene == nullptr) return;
  switch (static_cast<SceneIndex>(scene->buildIndex())) {
    case SceneIndex::MainScene:
      // A battle left before its opening lifted the curtain it was entered behind.
      if (LoadBattle* battle = GlobalGUI::Battle()) battle->HideLoadBattle();
      // The curtain is lowered from the switch's callback, so the menu is not uncovered before its
      // view is ready.
      ViewManager::SwitchView(gm.defaultViewIndex, [] {
        if (LoadMainMenu* curtain = GlobalGUI::MainMenu()) curtain->HideBackground();
      });
      AudioManager::I()->PlayMusic(MusicIndex::MENU);
      break;
    case SceneIndex::Battle:
      break;  // the battle plays its stage's track once the stage is built
    default:
      break;
  }
}

void GameFlow::LeaveBattle() {
  // The reward screen has said where to go; any other way out goes to the main menu.
  GameManager* gm = GameManager::I();
  if (gm->loadDirection != GameLoadDirection::INGAME_TO_MENU) gm->ClearToMenu(ViewIndex::MenuView);
  if (LoadMainMenu* curtain = GlobalGUI::MainMenu()) curtain->ShowBackground(SceneIndex::EmptyScene);
}

void GameFlow::RematchBattle() {
  GameManager::I()->ResetNewMatch();
  // No callback here: EnterBattle checks for an empty one, and a rematch has no menu view to
  // clear.
  if (LoadBattle* curtain = GlobalGUI::Battle()) curtain->EnterBattle(nullptr);
}

void GameFlow::HideLoadBattle() {
  if (LoadBattle* curtain = GlobalGUI::Battle()) curtain->HideLoadBattle();
}
