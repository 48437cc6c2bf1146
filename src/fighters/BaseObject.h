#pragma once
// Base of every battle object that can be paused (the fighters and the skill objects). While the
// object is active it listens to the battle-wide pause event; a pause broadcast reaches
// OnPauseGame only while `canBePause` is set, and while `_isPause` is set the object's per-frame
// work (_Update) is skipped. Direct calls (hits) still reach a paused object.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class BaseObject : public engine::Behaviour {
 public:
  ~BaseObject() override;

  // False: pause broadcasts are ignored by this object.
  bool canBePause = true;
  // True: the per-frame work is skipped.
  bool _isPause = false;

  // A pause broadcast that this object accepted. Base: `_isPause` = isPause.
  virtual void OnPauseGame(bool isPause);

 protected:
  // Run when the object becomes active / inactive; the base subscribes to / unsubscribes from the
  // pause event. Overrides call the base.
  virtual void _OnEnable();
  virtual void _OnDisable();
  // The per-frame work, run each frame in which the object is not paused.
  virtual void _Update() {}

  void OnEnable() final;
  void OnDisable() final;
  void Update() final;

 private:
  void OnPauseBroadcast(bool isPause);
  engine::SubscriptionId pauseSubscription_ = 0;
};
