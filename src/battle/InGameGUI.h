#pragma once
// The battle HUD: both fighters' panels, the banners, the pause button, the beam struggle's power
// bar and the end of the fight up to the reward screen (or the plain result view). A scene-wide
// instance of the battle scene.

#include "battle/Hub.h"
#include "data/SingletonMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/Coroutine.h"

class PauseOverlay;
class PauseScreen;
class PowerBar;
class ResultView;
class RewardScreen;

class InGameGUI : public SingletonMono<InGameGUI> {
 public:
  InGameGUI() { SkipFrameCallbacks(); }

  // Seconds of the end of the fight: from the defeated fighter's landing to the winner's close-up,
  // from there to the interstitial, from there to the result view.
  static constexpr float kShowLoserTime = 3.0f;
  static constexpr float kShowWinnerTime = 2.0f;
  static constexpr float kAfterInterstitialTime = 1.0f;

  engine::Ref<Hub> p1Hub;  // the player's panel
  engine::Ref<Hub> p2Hub;  // the bot's panel
  engine::Ref<engine::Transform> readyImg;
  engine::Ref<engine::Transform> fightImg;
  engine::Ref<engine::Transform> winImg;
  engine::Ref<engine::Transform> loseImg;
  engine::Ref<engine::GameObject> pauseBtn;
  engine::Ref<PowerBar> powerBar;
  // The on-screen fight controls, put away when the fight ends.
  engine::Ref<engine::GameObject> battleControls;
  engine::Ref<PauseOverlay> pauseView;
  engine::Ref<ResultView> resultView;
  // The defeated fighter has landed (set by its defeat state).
  bool startShowDeadOne = false;

  // The pause button's action: the click sound, then the battle pauses behind the pause screen
  // (the installed one, else the stand-in overlay).
  void OnPause();
  // The pause button is showing: the fight runs and nothing holds it frozen.
  bool CanPause() const;
  // Installed by the battle's pause screen while it exists (null removes it); not owned.
  static void SetPauseScreen(PauseScreen* screen);
  static PauseScreen* pauseScreen();
  // Installed by the screen after the fight while it exists (null removes it); not owned.
  static void SetRewardScreen(RewardScreen* screen);
  static RewardScreen* rewardScreen();
  // Shows or hides the pause button; once the fight is over it stays hidden.
  void ActivePause(bool active);
  // Hides the win and lose banners (the screen after the fight covers them).
  void HideAll();
  // Starts the end of the fight; called once by the fighter that died, with true when the bot died.
  void ActEndFight(bool isPlayerWin);

  // The banner sequences of the opening and of the end.
  void ExcuteReadyFX();
  void ExcuteFightFX();
  void ExcuteWinFX();
  void ExcuteLoseFX();

 protected:
  void Awake() override;

 private:
  engine::Coroutine ReadyFX();
  engine::Coroutine FightFX();
  engine::Coroutine ShowAfter(engine::Ref<engine::Transform> banner, float seconds);
  engine::Coroutine EndFight(bool isPlayerWin);
  // Until the game has its ads, the break between the fight and the result is only noted.
  static void AskForInterstitial();
  static void TraceEndStep(const char* step, bool isPlayerWin);

  bool fightOver_ = false;
};
