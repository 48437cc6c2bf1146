/*
 * Runs the HUD's pause button and its timed banners. The pause and reward screens are reached
 * through static slots that those screens fill, so the HUD needs no reference to them in its
 * prefab. The banners run as coroutines, which look their weak handles up again after a wait
 * because the object may have been destroyed meanwhile. fightOver_ keeps the pause button from
 * returning once the end has begun.
 */
#include "battle/InGameGUI.h"

#include "audio/AudioManager.h"
#include "battle/PauseOverlay.h"
#include "battle/PauseScreen.h"
#include "battle/RewardScreen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

void InGameGUI::Awake() {
  if (engine::GameObject* button = pauseBtn.Get()) {
    if (auto* press = button->GetComponent<engine::Button>()) press->AddListener([this] { OnPause(); }, this);
  }
}

void InGameGUI::OnPause() {
  if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::CLICK);
  if (PauseScreen* screen = pauseScreen()) {
    screen->ShowPauseScreen();
  } else if (PauseOverlay* view = pauseView.Get()) {
    view->Open();
  }
}

bool InGameGUI::CanPause() const {
  const engine::GameObject* button = pauseBtn.Get();
  return !fightOver_ && button != nullptr && button->activeSelf();
}

namespace {
// Returns a reference to the stored pointer, so the setter and the getter share one slot that
// belongs to no HUD instance.
PauseScreen*& PauseScreenSlot() {
  static PauseScreen* screen = nullptr;
  return screen;
}
RewardScreen*& RewardScreenSlot() {
  static RewardScreen* screen = nullptr;
  return screen;
}
}  // namespace

void InGameGUI::SetPauseScreen(PauseScreen* screen) {
  PauseScreenSlot() = screen;
}

PauseScreen* InGameGUI::pauseScreen() {
  return PauseScreenSlot();
}

void InGameGUI::SetRewardScreen(RewardScreen* screen) {
  RewardScreenSlot() = screen;
}

RewardScreen* InGameGUI::rewardScreen() {
  return RewardScreenSlot();
}

// Only showing is refused after the end; hiding still goes through.
void InGameGUI::ActivePause(bool active) {
  if (active && fightOver_) return;
  if (engine::GameObject* button = pauseBtn.Get()) button->SetActive(active);
}

void InGameGUI::HideAll() {
  if (engine::Transform* banner = winImg.Get()) banner->gameObject()->SetActive(false);
  if (engine::Transform* banner = loseImg.Get()) banner->gameObject()->SetActive(false);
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

// Grows in 0.2 s, stands until 1.0 s, shrinks in 0.2 s and is switched off at 1.5 s. StartFight
// launches the fight banner at 1.0 s, so one shrinks while the other grows.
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

// The handle is taken by value so that the coroutine keeps its own copy while it waits.
engine::Coroutine InGameGUI::ShowAfter(engine::Ref<engine::Transform> banner, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (engine::Transform* t = banner.Get()) Show(t, 1);
}
