#pragma once
// Frame advantage of the last exchange: after the last blow of an exchange (landed or blocked),
// the frames until each side may act again. Positive: the attacker acts first by that many
// frames; negative: the defender does.

#include <optional>

class FrameAdvantageClock {
 public:
  // A blow of `attackerIsPlayer`'s side reached the other on `frame`: an exchange starts, or goes
  // on with this blow as its last (a blow from the other side starts a new one).
  void OnBlow(bool attackerIsPlayer, int frame);
  // Once per frame after the blow: whether the attacker and the defender may act on `frame`
  // (standing, moving or guarding). The first frame each is free ends its recovery.
  void Tick(int frame, bool attackerFree, bool defenderFree);

  // The last closed exchange: defender's first free frame minus the attacker's.
  std::optional<int> advantage() const { return advantage_; }
  bool attackerIsPlayer() const { return attackerIsPlayer_; }
  bool open() const { return open_; }

 private:
  bool open_ = false;
  bool attackerIsPlayer_ = true;
  std::optional<int> attackerFree_;
  std::optional<int> defenderFree_;
  std::optional<int> advantage_;
};
