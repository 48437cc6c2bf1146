#pragma once
// The pause of a battle run on its own, without the menus' pause screen: a dimmed "PAUSED — tap to
// resume" over the frozen battle. A tap anywhere on it, Escape or the pad's Start resumes the fight.

#include "engine/core/Behaviour.h"

class PauseOverlay : public engine::Behaviour {
 public:
  // Pauses the battle and shows the overlay.
  void Open();
  // Hides it and resumes the battle; nothing when it is not open.
  void Close();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool open_ = false;
  // Keys pressed on the frame the overlay opened belong to whatever opened it.
  bool armed_ = false;
};
