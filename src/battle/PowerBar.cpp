/*
 * Runs the timing bar: ActivePowerBar resets and shows it, Update moves the sweep and watches for
 * the tap, and OnClickBar freezes the fill. The power is read back from the picture's fill amount,
 * so what the player sees is what counts.
 */
#include "battle/PowerBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "fighters/BattlePause.h"
#include "fighters/ButtonNames.h"

void PowerBar::ActivePowerBar() {
  _isDone = false;
  anim.Restart();
  anim.speed = 1;
  ShowFill(anim.Fill());
  SetResult("", "");
  if (engine::Text* hint = LBL_HINT.Get()) hint->gameObject()->SetActive(true);
  shownFrame_ = engine::Time::frameCount();
  moved_ = false;
  // Shown last, so the bar comes up with its state already reset.
  gameObject()->SetActive(true);
}

void PowerBar::OnClickBar() {
  _isDone = true;
  anim.speed = 0;
  if (engine::Text* hint = LBL_HINT.Get()) hint->gameObject()->SetActive(false);
}

int PowerBar::GetPower() const {
  // A fill of 0.7349 gives 734.
  return static_cast<int>(fill() * 1000.0f);
}

void PowerBar::SetResult(const std::string& score, const std::string& result) {
  if (engine::Text* label = LBL_SCORE.Get()) label->text = score;
  if (engine::Text* label = LBL_RESULT.Get()) {
    label->text = result;
    // The colour hangs on the exact text "LOSE"; other texts, the empty one included, get
    // winColor.
    label->color = result == "LOSE" ? loseColor : winColor;
  }
  if (engine::GameObject* plate = resultPlate.Get()) plate->SetActive(!score.empty() || !result.empty());
}

void PowerBar::DisablePowerBar() {
  gameObject()->SetActive(false);
}

float PowerBar::fill() const {
  const engine::Image* bar = IMG_BAR.Get();
  return bar != nullptr ? bar->fillAmount : 0.0f;
}

void PowerBar::OnEnable() {
  // A hidden bar is unsubscribed and would miss a resume, so the flag starts afresh.
  paused_ = false;
  BattlePauseEvent().Subscribe([this](bool isPause) { paused_ = isPause; }, this);
}

void PowerBar::OnDisable() {
  BattlePauseEvent().UnsubscribeOwner(this);
}

void PowerBar::Update() {
  if (paused_ || engine::Time::frameCount() == shownFrame_) return;
  // The tap freezes the fill the player saw, before the sweep moves it on.
  if (!_isDone && moved_ && engine::TouchControls::Current().GetButtonDown(kButtonScreenTab)) OnClickBar();
  if (_isDone) return;
  anim.Advance(engine::Time::deltaTime());
  ShowFill(anim.Fill());
  moved_ = true;
}

void PowerBar::ShowFill(float amount) {
  if (engine::Image* bar = IMG_BAR.Get()) bar->fillAmount = amount;
  if (engine::RectTransform* needle = marker.Get()) {
    // Both anchors get the same x, which puts the needle at that fraction of its parent's width.
    needle->SetAnchorMin({amount, needle->anchorMin().y});
    needle->SetAnchorMax({amount, needle->anchorMax().y});
  }
}
