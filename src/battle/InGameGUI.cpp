#include "battle/InGameGUI.h"

#include "engine/tween/Tween.h"

void InGameGUI::ActivePause(bool active) {
  if (engine::GameObject* button = pauseBtn.Get()) button->SetActive(active);
}

void InGameGUI::ActEndFight(bool /*isPlayerWin*/) {
  // The camera framing and the reward screen join this sequence with the camera and screen work.
  startShowDeadOne = false;
  ActivePause(false);
}

namespace {
void Show(engine::Transform* banner, float scale) {
  banner->gameObject()->SetActive(true);
  banner->SetLocalScale(engine::Vector3(scale, scale, 1));
}
}  // namespace

void InGameGUI::ExcuteReadyFX() {
  StartCoroutine(ReadyFX());
}
void InGameGUI::ExcuteFightFX() {
  StartCoroutine(FightFX());
}
void InGameGUI::ExcuteWinFX() {
  StartCoroutine(ShowAfter(winImg, 2.0f));
}
void InGameGUI::ExcuteLoseFX() {
  StartCoroutine(ShowAfter(loseImg, 2.0f));
}

engine::Coroutine InGameGUI::ReadyFX() {
  engine::Transform* banner = readyImg.Get();
  if (banner == nullptr) co_return;
  Show(banner, 0);
  engine::Tween::DOScale(banner, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
  co_await engine::WaitForSeconds(1.0f);
  if (readyImg.Get() == nullptr) co_return;
  engine::Tween::DOScale(banner, 0.0f, 0.2f);
  co_await engine::WaitForSeconds(0.5f);
  if (readyImg.Get() != nullptr) banner->gameObject()->SetActive(false);
}

engine::Coroutine InGameGUI::FightFX() {
  engine::Transform* banner = fightImg.Get();
  if (banner == nullptr) co_return;
  Show(banner, 0);
  engine::Tween::DOScale(banner, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
  co_await engine::WaitForSeconds(1.0f);
  if (fightImg.Get() != nullptr) banner->gameObject()->SetActive(false);
}

engine::Coroutine InGameGUI::ShowAfter(engine::Ref<engine::Transform> banner, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (engine::Transform* t = banner.Get()) Show(t, 1);
}
