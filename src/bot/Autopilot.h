#pragma once
// A stand-in player for simulations and tests: it watches the player's fighter and its opponent
// and presses the battle controls through a programmable control source, exactly as a person at
// the keys would. It never calls states or fighter operations, so the fight runs through the
// same input path as a real one.
//
// Skill 0..4 sets how quickly it reacts, how often it blocks and counters incoming blows, how
// cleanly it strings combos and whether it chases knocked-down opponents with dash attacks. Its
// random draws use the engine's seeded generator, so a seeded fight replays exactly.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ProgrammableSource;
}
class BaseCharacter;
class PlayerControl;

class Autopilot {
 public:
  struct Skill {
    int reactionFrames;    // frames between noticing a threat and answering it
    int blockChance;       // percent: block an incoming melee attack in range
    int counterChance;     // percent of those answered with the counter stance instead
    int attackCadence;     // frames between attack presses while in a combo
    int dashAttackChance;  // percent: chase a reeling opponent with a dash attack
    int chargeBelowKi;     // charges at range when KI is below this (0 = never)
  };

  static constexpr int kMaxSkill = 4;
  // The table of the five skill levels.
  static const Skill& SkillFor(int level);

  Autopilot(engine::ProgrammableSource& source, int level);

  // Drives the controls for this frame; call once per frame before the engine ticks. Does
  // nothing (and lets go of everything) while there is no fighter or the fight is over.
  void Drive(PlayerControl* player);

  int level() const { return level_; }

 private:
  void LetGo();
  void FlyTowards(const engine::Vector3& from, const engine::Vector3& to);
  static bool IsAttacking(const BaseCharacter& fighter);
  static int Roll();

  engine::ProgrammableSource& source_;
  int level_;
  Skill skill_;
  int threatTimer_ = -1;  // frames until the answer to a seen threat; -1 = none seen
  bool answerBlock_ = false;
  int blockFrames_ = 0;  // frames the block button stays held
  int attackTimer_ = 0;  // frames until the next attack press
  bool charging_ = false;
};
