#pragma once
// The battle HUD: both fighters' panels, the banners and the pause button. A scene-wide instance
// of the battle scene.

#include "battle/Hub.h"
#include "data/SingletonMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutine/Coroutine.h"

class InGameGUI : public SingletonMono<InGameGUI> {
 public:
  InGameGUI() { SkipFrameCallbacks(); }

  engine::Ref<Hub> p1Hub;  // the player's panel
  engine::Ref<Hub> p2Hub;  // the bot's panel
  engine::Ref<engine::Transform> readyImg;
  engine::Ref<engine::Transform> fightImg;
  engine::Ref<engine::Transform> winImg;
  engine::Ref<engine::Transform> loseImg;
  engine::Ref<engine::GameObject> pauseBtn;
  // The defeated fighter has landed (set by its defeat state).
  bool startShowDeadOne = false;

  // Shows or hides the pause button.
  void ActivePause(bool active);
  // Starts the end of the fight; called once by the fighter that died, with true when the bot died.
  void ActEndFight(bool isPlayerWin);

  // The banner sequences of the opening and of the end.
  void ExcuteReadyFX();
  void ExcuteFightFX();
  void ExcuteWinFX();
  void ExcuteLoseFX();

 private:
  engine::Coroutine ReadyFX();
  engine::Coroutine FightFX();
  engine::Coroutine ShowAfter(engine::Ref<engine::Transform> banner, float seconds);
};
