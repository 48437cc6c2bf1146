// The end of the fight on the HUD: the fight controls put away, the camera on the defeated
// fighter until it has landed and a little longer, then on the winner, a break for an
// interstitial, and the reward screen (the plain result view for a battle run on its own).
#include "battle/CameraControl.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "battle/PauseOverlay.h"
#include "battle/ResultView.h"
#include "battle/RewardScreen.h"
#include "engine/core/Log.h"
#include "fighters/BattleTrace.h"

namespace {
CameraControl* BattleCamera() {
  InGameManager* manager = InGameManager::Existing();
  return manager != nullptr ? manager->camControl : nullptr;
}

// The close-up on the player's fighter (true) or on the bot's.
void Frame(bool player) {
  CameraControl* camera = BattleCamera();
  if (camera == nullptr) return;
  if (player) {
    camera->ShowEndGameP1();
  } else {
    camera->ShowEndGameP2();
  }
}
}  // namespace

void InGameGUI::ActEndFight(bool isPlayerWin) {
  if (fightOver_) return;
  startShowDeadOne = false;
  ActivePause(false);
  fightOver_ = true;
  if (engine::GameObject* controls = battleControls.Get()) controls->SetActive(false);
  if (PauseOverlay* view = pauseView.Get()) view->Close();
  StartCoroutine(EndFight(isPlayerWin));
}

engine::Coroutine InGameGUI::EndFight(bool isPlayerWin) {
  Frame(!isPlayerWin);
  TraceEndStep("framedLoser", isPlayerWin);
  while (!startShowDeadOne)
    co_await engine::NextFrame();
  TraceEndStep("loserLanded", isPlayerWin);
  co_await engine::WaitForSeconds(kShowLoserTime);
  Frame(isPlayerWin);
  TraceEndStep("framedWinner", isPlayerWin);
  co_await engine::WaitForSeconds(kShowWinnerTime);
  AskForInterstitial();
  TraceEndStep("interstitial", isPlayerWin);
  co_await engine::WaitForSeconds(kAfterInterstitialTime);
  if (RewardScreen* screen = rewardScreen()) {
    screen->ShowRewardScreen(isPlayerWin);
    TraceEndStep("rewardView", isPlayerWin);
  } else {
    if (ResultView* view = resultView.Get()) view->Show(isPlayerWin);
    TraceEndStep("resultView", isPlayerWin);
  }
}

void InGameGUI::AskForInterstitial() {
  engine::Log::Info("battle: the fight is over, an interstitial would show now");
}

void InGameGUI::TraceEndStep(const char* step, bool isPlayerWin) {
  if (!BattleTrace::Enabled()) return;
  engine::Json record = BattleTrace::Record("endSequence", "");
  record["step"] = step;
  record["isWin"] = isPlayerWin;
  BattleTrace::Emit(record);
}
