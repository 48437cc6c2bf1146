/*
 * Ties an object's pause subscription to its active time and gates its per-frame work on the pause
 * flag.
 */
#include "fighters/BaseObject.h"

#include "fighters/BattlePause.h"

BaseObject::~BaseObject() {
  if (pauseSubscription_ != 0) BattlePauseEvent().Unsubscribe(pauseSubscription_);
}

void BaseObject::OnPauseGame(bool isPause) {
  _isPause = isPause;
}

void BaseObject::_OnEnable() {
  // A second enable keeps the existing subscription; overwriting its id would leave the first one
  // impossible to remove.
  if (pauseSubscription_ != 0) return;
  pauseSubscription_ =
      BattlePauseEvent().Subscribe([this](bool isPause) { OnPauseBroadcast(isPause); }, this);
}

void BaseObject::_OnDisable() {
  BattlePauseEvent().Unsubscribe(pauseSubscription_);
  pauseSubscription_ = 0;
}

void BaseObject::OnEnable() {
  _OnEnable();
}
void BaseObject::OnDisable() {
  _OnDisable();
}

void BaseObject::Update() {
  if (!_isPause) _Update();
}

void BaseObject::OnPauseBroadcast(bool isPause) {
  if (canBePause) OnPauseGame(isPause);
}
