#pragma once
// What a simulated fight did, read from the battle's trace records: hits landed and blocked per
// side, the skills each side fired and struck with (by class), transformations and power-ups, and
// two faults a fight must never show — a fighter held outside idle, defeat and victory for more
// than 10 s with nobody hit (stuck), and a fighter flipping between two states frame after frame.
// Every record is also copied to the fight's trace file when one is open.

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/Json.h"

struct SkillCount {
  int fired = 0;   // launched or placed
  int struck = 0;  // strikes on a fighter
};

struct SideStats {
  int hitsLanded = 0;
  int hitsBlocked = 0;
  int transforms = 0;
  int powerUps = 0;
  int strugglesWon = 0;                      // beam struggles this side's beam won
  std::map<std::string, SkillCount> skills;  // by skill class
};

class FightRecorder {
 public:
  // Seconds in one state, with nobody hit, after which a fighter counts as stuck.
  static constexpr double kStuckSeconds = 10.0;

  void Begin(const std::string& traceFile);
  // Closes the fight at game time `end` (a state still running then is judged too).
  void End(double end);
  const SideStats& player() const { return player_; }
  const SideStats& bot() const { return bot_; }
  int stuck() const { return stuck_; }
  int flipFlops() const { return flipFlops_; }
  // Beam struggles decided (each ends with one beam that won it).
  int struggles() const { return player_.strugglesWon + bot_.strugglesWon; }
  // The longest stretch of game seconds in [start, end] in which no hit landed on either side.
  double LongestLull(double start, double end) const;

  // {"KiBlast": {"fired": n, "struck": m}, ...}
  static engine::Json SkillsJson(const SideStats& side);

 private:
  struct Tracked {
    int state = -1;
    double since = 0;
    std::vector<std::pair<long long, int>> recent;  // the last state entries (frame, state)
  };
  void Take(const engine::Json& record);
  void TakeState(const engine::Json& record, SideStats& side, Tracked& tracked);
  void JudgeStuck(const Tracked& tracked, double now);
  SideStats& SideOf(const std::string& fighter) { return fighter.rfind("Player_", 0) == 0 ? player_ : bot_; }
  Tracked& TrackedOf(const std::string& fighter) {
    return fighter.rfind("Player_", 0) == 0 ? playerState_ : botState_;
  }

  SideStats player_;
  SideStats bot_;
  Tracked playerState_;
  Tracked botState_;
  double lastHit_ = 0;  // game seconds of the last hit record of either side
  int stuck_ = 0;
  int flipFlops_ = 0;
  std::vector<double> landedAt_;  // game seconds of every landed hit, in order
  std::ofstream out_;
};
