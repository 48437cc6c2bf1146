#pragma once
// The power bar's sweep: the fill runs from empty to full and back again, one way every
// `sweepTime` seconds, until it is frozen. `turnEase` slows it down towards both ends (0: an even
// speed, the top is one frame wide; 1: a sine, it lingers at the top): a little easing keeps a
// full bar reachable without making it a gift against the bot's 600 to 999.

class PowerBarSweep {
 public:
  float sweepTime = 1.0f;  // seconds from empty to full (and from full to empty)
  float turnEase = 0.5f;   // 0 to 1
  // 1 while sweeping, 0 frozen.
  float speed = 0;

  // Back to an empty bar on its way up.
  void Restart() { phase_ = 0; }
  // Moves on by `seconds` times speed.
  void Advance(float seconds);
  // The fill now, 0 to 1.
  float Fill() const;

 private:
  float phase_ = 0;  // 0 to 2: the way up, then the way down
};
