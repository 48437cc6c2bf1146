#pragma once
// Scripted players for the simulator and tests. They do not read the fight beyond where the
// fighters are: each plays one fixed pattern through the controls, the way the autopilot does.
// Timings are in frames at 60 frames a second.

#include <cstdint>

#include "bot/Pilot.h"
#include "engine/core/RandomGenerator.h"

// Nobody at the controls: nothing is ever pressed.
class IdlePilot : public Pilot {
 public:
  explicit IdlePilot(engine::ProgrammableSource& source) : source_(source) {}
  void Drive(PlayerControl* player) override;

 private:
  engine::ProgrammableSource& source_;
};

// A beginner who only mashes: sweeps the stick left and right, holding each way a random 1.5 to
// 3 s, presses attack every 8 frames and teleport every 2 to 4 s. Lets go once the fight is over.
class MasherPilot : public Pilot {
 public:
  static constexpr int kAttackEvery = 8;
  static constexpr int kMinSweepFrames = 90;
  static constexpr int kMaxSweepFrames = 180;
  static constexpr int kMinTeleportFrames = 120;
  static constexpr int kMaxTeleportFrames = 240;

  MasherPilot(engine::ProgrammableSource& source, std::uint64_t seed);
  void Drive(PlayerControl* player) override;

 private:
  engine::ProgrammableSource& source_;
  engine::RandomGenerator random_;
  int frame_ = 0;
  float sweep_;       // -1 left, 1 right
  int sweepLeft_;     // frames before the stick turns round
  int teleportLeft_;  // frames before the next teleport press
};

// Flies to about kHeight above the bot, level with it, and from then on does nothing at all.
class HoverPilot : public Pilot {
 public:
  static constexpr float kHeight = 150.0f;
  // Within this of the spot on both axes counts as there.
  static constexpr float kSlack = 10.0f;

  explicit HoverPilot(engine::ProgrammableSource& source) : source_(source) {}
  void Drive(PlayerControl* player) override;
  bool arrived() const { return arrived_; }

 private:
  engine::ProgrammableSource& source_;
  bool arrived_ = false;
};
