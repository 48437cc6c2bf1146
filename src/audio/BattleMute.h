#pragma once
// A battle's sound switch, fixed when the battle starts. While a battle that implements it is
// loaded, its one-shot sounds follow it; outside a battle the sound setting decides.

class BattleMute {
 public:
  virtual ~BattleMute() = default;
  virtual bool IsBattleMuted() const = 0;
};
