#pragma once
// The HUD's power bar of a beam struggle as the beams see it: the player stops its sweep with one
// tap, and the struggle's outcome is written on it. The battle's HUD implements it and hands it
// out through its BattleHost.

#include <string>

class BeamPowerBar {
 public:
  virtual ~BeamPowerBar() = default;
  // Shows the bar and starts its sweep.
  virtual void ActivePowerBar() = 0;
  // The player has tapped the bar.
  virtual bool IsDone() const = 0;
  // The fill at the tap (0 to 1) times 1000, truncated.
  virtual int GetPower() const = 0;
  // The two labels: the score ("600 VS 750") and the result ("WIN", "LOSE").
  virtual void SetResult(const std::string& score, const std::string& result) = 0;
  // Hides the bar.
  virtual void DisablePowerBar() = 0;
};
