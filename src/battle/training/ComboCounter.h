#pragma once
// One attacker's string of blows: it grows with every blow that lands while the victim is still
// reeling from the one before, and ends when the victim is free again or a blow is blocked or
// countered. The read-out beside the attacker's panel shows strings of two hits or more.

class ComboCounter {
 public:
  // A blow of this attacker reached the victim. `landed`: it went through; `damage` is what it took.
  void OnBlow(bool landed, int damage, int frame);
  // Once per frame: the victim stands free (not reeling), which ends a running string.
  void OnVictimFree(int frame);

  // The running string, or the last one once it ended.
  int hits() const { return hits_; }
  int damage() const { return damage_; }
  int lastHitDamage() const { return lastHitDamage_; }
  bool running() const { return running_; }
  // The frame the last string ended (-1 while it runs or before any).
  int endFrame() const { return endFrame_; }
  // Whether the read-out shows on `frame`: a string of 2+ hits, while it runs and `fadeFrames` after.
  bool Shows(int frame, int fadeFrames) const;
  // 1 while running, falling to 0 over `fadeFrames` after the end.
  float Opacity(int frame, int fadeFrames) const;

 private:
  void End(int frame);

  bool running_ = false;
  int hits_ = 0;
  int damage_ = 0;
  int lastHitDamage_ = 0;
  int endFrame_ = -1;
};
